#pragma once
// Takes away, while it lives, the right to write where the file modes say no,
// also from root, so tests of unwritable folders mean the same for every user.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class NoOverride
{
public:
    NoOverride()
    {
        if (geteuid() != 0)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_active = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~NoOverride()
    {
        if (!m_active)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, m_saved);
    }
    bool Works() const { return geteuid() != 0 || m_active; }

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_active = false;
};
