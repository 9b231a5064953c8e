/*
 * Maps numeric handles to opened USB devices and pipes, and offers free functions on one global
 * list that answer with result codes. A scan fills m_devices, an index into that scan opens a
 * device, and pipes are then opened by name on the device opened last, so the calls must come in
 * that order. Entries in the handle table share ownership of their device, which stays open until
 * its last handle is closed.
 */
#include "controller/UsbDeviceList.h"

#include "app/IniFile.h"
#include "app/QuorvelApp.h"
#include "controller/UsbLibusbBackend.h"

#include <algorithm>
#include <cstring>

CUsbDeviceList g_usbDevices;

namespace {

// "0x1A2B" and "1A2B" both give 0x1A2B; text that is no hexadecimal number, or a value above
// 0xFFFF such as "12345", gives 0.
uint16_t HexId(const CIniFile& ini, const QString& key)
{
    bool ok = false;
    QString text = ini.GetString(key, QString()).trimmed();
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    const uint value = text.toUInt(&ok, 16);
    return ok && value <= 0xFFFF ? uint16_t(value) : 0;
}

}  // namespace

UsbIds UsbIdsFromSettings()
{
    CIniFile ini(theApp.SettingsPath());
    ini.SetSection(QStringLiteral("Usb"));
    return UsbIds{HexId(ini, QStringLiteral("VendorId")), HexId(ini, QStringLiteral("ProductId"))};
}

CUsbDeviceList::CUsbDeviceList() = default;

CUsbDeviceList::~CUsbDeviceList()
{
    // Pipes and devices go before the backend that made them.
    m_handles.clear();
    // m_lastDevice is an owner beside the table, so clearing the table alone could leave the
    // device open.
    m_lastDevice.reset();
}

void CUsbDeviceList::SetBackend(std::unique_ptr<UsbBackend> backend)
{
    // The assignment below destroys the old backend, so its pipes and devices are let go first.
    // Ids given by SetIds are dropped as well; set them after the backend.
    m_handles.clear();
    m_lastDevice.reset();
    m_devices.clear();
    m_seenPaths.clear();
    m_backend = std::move(backend);
    m_idsSet = false;
}

UsbBackend& CUsbDeviceList::Backend()
{
    if (!m_backend)
        m_backend = std::make_unique<LibusbBackend>();
    return *m_backend;
}

UsbIds CUsbDeviceList::Ids() const
{
    return m_idsSet ? m_ids : UsbIdsFromSettings();
}

int CUsbDeviceList::GetDeviceCount()
{
    // The new scan replaces the old one, so an index from an earlier count may now mean another
    // device.
    m_devices = Backend().Scan(Ids());
    if (m_devices.size() > size_t(kMaxUsbDevices))
        m_devices.resize(size_t(kMaxUsbDevices));
    return int(m_devices.size());
}

void CUsbDeviceList::GetDeviceInfo(int index, UsbDeviceInfo& info)
{
    info = UsbDeviceInfo();
    if (index < 0 || size_t(index) >= m_devices.size())
        return;
    info = m_devices[size_t(index)];
    if (info.m_description.isEmpty())
        info.m_description = info.m_path;
}

UsbHandle CUsbDeviceList::OpenDevice(int index)
{
    UsbDeviceInfo info;
    GetDeviceInfo(index, info);
    if (info.m_path.isEmpty())
        return kNoUsbHandle;
    m_path = info.m_path;
    std::shared_ptr<UsbDevice> device = Backend().Open(m_path);
    if (!device)
        return kNoUsbHandle;
    m_lastDevice = device;
    const UsbHandle handle = m_nextHandle++;
    // A device handle has no pipe: Pipe() gives null for it, and a read or write on it ends in
    // UsbInvalidHandle.
    m_handles[handle] = Entry{std::move(device), nullptr};
    return handle;
}

UsbHandle CUsbDeviceList::OpenPath(const QString& name)
{
    if (!m_lastDevice)
        return kNoUsbHandle;
    std::shared_ptr<OutputTransport> pipe = m_lastDevice->OpenPipe(name);
    if (!pipe)
        return kNoUsbHandle;
    const UsbHandle handle = m_nextHandle++;
    // With device handle 1 and pipe handle 2, closing 1 leaves the device open through entry 2;
    // closing 2 then lets it go.
    m_handles[handle] = Entry{m_lastDevice, std::move(pipe)};
    return handle;
}

bool CUsbDeviceList::Close(UsbHandle handle)
{
    auto it = m_handles.find(handle);
    if (it == m_handles.end())
        return false;
    const std::shared_ptr<UsbDevice> device = it->second.device;
    m_handles.erase(it);
    // The device closes with its last handle.
    const bool stillUsed = std::any_of(m_handles.begin(), m_handles.end(),
                                       [&](const auto& e) { return e.second.device == device; });
    if (!stillUsed && m_lastDevice == device)
        m_lastDevice.reset();
    return true;
}

OutputTransport* CUsbDeviceList::Pipe(UsbHandle handle) const
{
    auto it = m_handles.find(handle);
    return it == m_handles.end() ? nullptr : it->second.pipe.get();
}

bool CUsbDeviceList::TakeDeviceChanges()
{
    UsbBackend& backend = Backend();
    const UsbIds ids = Ids();
    if (backend.HasHotplug())
        return backend.TakeDeviceChanges(ids);
    std::vector<QString> paths;
    for (const UsbDeviceInfo& info : backend.Scan(ids))
        paths.push_back(info.m_path);
    // Sorting makes the comparison independent of the scan order. The first call compares with an
    // empty list, so a controller that is already attached counts as a change.
    std::sort(paths.begin(), paths.end());
    const bool changed = paths != m_seenPaths;
    m_seenPaths = std::move(paths);
    return changed;
}

int UsbGetDeviceCount(int* count)
{
    const int n = g_usbDevices.GetDeviceCount();
    if (count)
        *count = n;
    return n > 0 ? UsbSuccess : UsbDeviceNotFound;
}

int UsbGetDeviceString(int index, QString* text, int option)
{
    UsbDeviceInfo info;
    g_usbDevices.GetDeviceInfo(index, info);
    // An option other than 0 or 1 leaves this empty and so gives UsbDeviceNotFound.
    QString value;
    if (option == 0)
        value = info.m_serial;
    else if (option == 1)
        value = info.m_description;
    if (text)
        *text = value;
    return value.isEmpty() ? UsbDeviceNotFound : UsbSuccess;
}

int UsbOpenDevice(int index, UsbHandle* handle)
{
    if (!handle)
        return UsbInvalidHandle;
    *handle = g_usbDevices.OpenDevice(index);
    return *handle == kNoUsbHandle ? UsbDeviceNotFound : UsbSuccess;
}

int UsbCloseDevice(UsbHandle handle)
{
    return g_usbDevices.Close(handle) ? UsbSuccess : UsbInvalidHandle;
}

int UsbWriteDevice(UsbHandle handle, const uint8_t* buffer, int length, int* written)
{
    if (written)
        *written = 0;
    OutputTransport* pipe = g_usbDevices.Pipe(handle);
    if (!pipe)
        return UsbInvalidHandle;
    // 4096 bytes pass and 4097 are refused before the pipe is used; written stays 0 unless the
    // whole write succeeds.
    if (length <= 0 || length > kMaxUsbWriteBytes || !buffer)
        return UsbInvalidRequestLength;
    if (!pipe->Write(QByteArray(reinterpret_cast<const char*>(buffer), length), kUsbTimeoutMs))
        return UsbWriteError;
    if (written)
        *written = length;
    return UsbSuccess;
}

int UsbReadDevice(UsbHandle handle, uint8_t* buffer, int length, int* read, int timeoutMs)
{
    if (read)
        *read = 0;
    OutputTransport* pipe = g_usbDevices.Pipe(handle);
    if (!pipe)
        return UsbInvalidHandle;
    if (length <= 0 || !buffer)
        return UsbInvalidRequestLength;
    // A timeout of 5000 is cut to 2000 and a negative one becomes 0, which keeps the wait within
    // the layer's bound.
    const QByteArray bytes = pipe->Read(length, std::clamp(timeoutMs, 0, kUsbTimeoutMs));
    if (bytes.isEmpty())
        return UsbWriteError;
    const int n = int(std::min<qsizetype>(bytes.size(), length));
    std::memcpy(buffer, bytes.constData(), size_t(n));
    if (read)
        *read = n;
    return UsbSuccess;
}
