#pragma once
// What the USB device layer needs from the system: the attached controllers with
// the configured ids, opening one of them and its two pipes, and news of devices
// that came or went. The program has one backend (libusb); tests give their own.
#include "controller/OutputTransport.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The vendor and product ids that identify the controller; 0/0 when none are set.
struct UsbIds
{
    uint16_t m_vendorId = 0;
    uint16_t m_productId = 0;

    bool IsSet() const { return m_vendorId != 0 || m_productId != 0; }
    bool operator==(const UsbIds&) const = default;
};

struct UsbDeviceInfo
{
    QString m_path;         // where the device sits (bus and ports); opens it again
    QString m_description;  // the product string, else the path
    QString m_serial;       // the serial-number string, empty when it has none
};

// An opened controller. Pipes stay usable while the device object lives.
class UsbDevice
{
public:
    virtual ~UsbDevice() = default;
    // "PIPE01" is the bulk OUT endpoint (writes), "PIPE00" the bulk IN endpoint
    // (the controller's answers); null for any other name or when it cannot open.
    virtual std::shared_ptr<OutputTransport> OpenPipe(const QString& name) = 0;
};

class UsbBackend
{
public:
    virtual ~UsbBackend() = default;
    // The attached devices with these ids; none when the ids are not set.
    virtual std::vector<UsbDeviceInfo> Scan(const UsbIds& ids) = 0;
    // Opens the device at path (from Scan); null when it is gone or refuses (for
    // example for lack of permission).
    virtual std::unique_ptr<UsbDevice> Open(const QString& path) = 0;
    // True when the system reports devices that come and go; otherwise the caller
    // scans again now and then.
    virtual bool HasHotplug() const = 0;
    // Handles pending device news without waiting: true when a device with the ids
    // came or went since the last call.
    virtual bool TakeDeviceChanges(const UsbIds& ids) = 0;
};
