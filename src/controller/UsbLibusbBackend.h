#pragma once
// The USB backend of the program, on libusb-1.0. The controller's interface is the
// first one with a bulk OUT and a bulk IN endpoint; the kernel driver, if any, is
// detached while it is claimed.
#include "controller/UsbBackend.h"

struct libusb_context;

class LibusbBackend : public UsbBackend
{
public:
    LibusbBackend();
    ~LibusbBackend() override;
    LibusbBackend(const LibusbBackend&) = delete;
    LibusbBackend& operator=(const LibusbBackend&) = delete;

    std::vector<UsbDeviceInfo> Scan(const UsbIds& ids) override;
    std::unique_ptr<UsbDevice> Open(const QString& path) override;
    bool HasHotplug() const override;
    bool TakeDeviceChanges(const UsbIds& ids) override;

    // Called by libusb's hot-plug news.
    void NoteDeviceChange() { m_changed = true; }

private:
    libusb_context* m_context = nullptr;
    int m_hotplugHandle = 0;
    bool m_hotplugRegistered = false;
    UsbIds m_hotplugIds;
    bool m_changed = false;
};
