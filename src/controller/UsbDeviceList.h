#pragma once
// The USB device layer: finds the attached controllers, reports their names, opens
// a controller and its pipes, writes to and reads from a pipe and closes handles,
// through the numeric result codes of its C-style functions. Every call returns
// within its timeout; the layer shows no messages.
#include "controller/UsbBackend.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <vector>

enum UsbResult : int {
    UsbSuccess = 0,
    UsbInvalidHandle = 1,
    UsbWriteError = 4,
    UsbInvalidRequestLength = 7,
    UsbDeviceNotFound = 255,
};

// A device or pipe handle; 0 is no handle.
using UsbHandle = quintptr;
constexpr UsbHandle kNoUsbHandle = 0;

constexpr int kMaxUsbDevices = 127;
constexpr int kMaxUsbWriteBytes = 4096;
// The longest a write or a read may keep the interface thread waiting.
constexpr int kUsbTimeoutMs = 2000;

class CUsbDeviceList
{
public:
    CUsbDeviceList();
    virtual ~CUsbDeviceList();

    // The backend in use; the libusb backend is made at first use. A test sets its own
    // (null puts the libusb one back at next use); open handles are closed.
    void SetBackend(std::unique_ptr<UsbBackend> backend);
    UsbBackend& Backend();
    // The ids the devices are found by; read from the settings when not set here.
    void SetIds(const UsbIds& ids) { m_ids = ids; m_idsSet = true; }
    UsbIds Ids() const;

    // The number of attached controllers (at most 127); scans again.
    int GetDeviceCount();
    // The information of device index from the last scan; empty strings when there
    // is no such device.
    void GetDeviceInfo(int index, UsbDeviceInfo& info);
    // Opens device index and remembers its path; kNoUsbHandle when it fails.
    UsbHandle OpenDevice(int index);
    // Opens the pipe name of the device opened last; kNoUsbHandle when it fails.
    UsbHandle OpenPath(const QString& name);
    // The path of the device opened last.
    const QString& DevicePath() const { return m_path; }

    bool IsValid(UsbHandle handle) const { return m_handles.count(handle) != 0; }
    bool Close(UsbHandle handle);
    // The pipe of a handle, or null for a device handle or an invalid one.
    OutputTransport* Pipe(UsbHandle handle) const;
    int OpenHandleCount() const { return int(m_handles.size()); }

    // True when a controller came or went since the last call: from the backend's
    // hot-plug news, or, where there is none, by comparing a new scan with the last.
    bool TakeDeviceChanges();

private:
    struct Entry
    {
        std::shared_ptr<UsbDevice> device;
        std::shared_ptr<OutputTransport> pipe;
    };

    std::unique_ptr<UsbBackend> m_backend;
    UsbIds m_ids;
    bool m_idsSet = false;
    std::vector<UsbDeviceInfo> m_devices;  // the last scan
    QString m_path;
    std::shared_ptr<UsbDevice> m_lastDevice;
    std::map<UsbHandle, Entry> m_handles;
    UsbHandle m_nextHandle = 1;
    std::vector<QString> m_seenPaths;  // for the re-scan without hot-plug
};

extern CUsbDeviceList g_usbDevices;

// The ids in section "Usb" of Quorvel.ini: "VendorId" and "ProductId", hexadecimal.
UsbIds UsbIdsFromSettings();

// The C-style interface on g_usbDevices.
int UsbGetDeviceCount(int* count);
// option 0: the serial, 1: the description; 255 when that string is empty.
int UsbGetDeviceString(int index, QString* text, int option);
int UsbOpenDevice(int index, UsbHandle* handle);
int UsbCloseDevice(UsbHandle handle);
// One write of length bytes (1..4096) within the timeout; no retry.
int UsbWriteDevice(UsbHandle handle, const uint8_t* buffer, int length, int* written);
// One read of at most length bytes within timeoutMs; UsbWriteError when none came.
int UsbReadDevice(UsbHandle handle, uint8_t* buffer, int length, int* read, int timeoutMs);
