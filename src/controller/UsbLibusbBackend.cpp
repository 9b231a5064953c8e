/*
 * Implements the USB backend with libusb: it lists the matching controllers, opens one by its
 * path, moves data with blocking bulk transfers and collects hot-plug events. Scan keeps no libusb
 * devices; Open lists them again and finds the one whose path text is equal, so both depend on
 * DevicePath giving the same text. The claimed handle is shared by the device object and its pipes
 * and closes with the last of them, which must happen before the backend ends its libusb context.
 * If libusb fails to start, the context stays null and scans, opens and change checks come back
 * empty or false.
 */
#include "controller/UsbLibusbBackend.h"

#include <libusb.h>

#include <QStringList>

namespace {

// The place of a device: bus and port numbers, "3-1.4".
QString DevicePath(libusb_device* device)
{
    // USB allows at most seven ports in a chain, so eight entries are enough.
    uint8_t ports[8];
    const int count = libusb_get_port_numbers(device, ports, int(sizeof ports));
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::number(ports[i]);
    QString path = QString::number(libusb_get_bus_number(device)) + QLatin1Char('-');
    path += count > 0 ? parts.join(QLatin1Char('.')) : QStringLiteral("0");
    // Bus 3, ports 1 and 4 and address 12 give "3-1.4:12". Because of the address, a device that
    // is plugged in again under a new one no longer matches its old path.
    return path + QLatin1Char(':') + QString::number(libusb_get_device_address(device));
}

QString StringDescriptor(libusb_device_handle* handle, uint8_t index)
{
    // In USB descriptors, string index 0 means that the device has no such string.
    if (!handle || index == 0)
        return QString();
    unsigned char text[256];
    const int n = libusb_get_string_descriptor_ascii(handle, index, text, int(sizeof text));
    return n > 0 ? QString::fromLatin1(reinterpret_cast<const char*>(text), n).trimmed() : QString();
}

// The descriptor is filled for the caller as well, and Scan takes the string indexes from it.
bool Matches(libusb_device* device, const UsbIds& ids, libusb_device_descriptor* descriptor)
{
    return libusb_get_device_descriptor(device, descriptor) == 0 && descriptor->idVendor == ids.m_vendorId &&
           descriptor->idProduct == ids.m_productId;
}

// One endpoint of the claimed interface. Writes and reads are bulk transfers,
// bounded by their timeouts; a read takes a whole packet so that a longer answer
// never overflows.
class LibusbPipe : public OutputTransport
{
public:
    LibusbPipe(std::shared_ptr<libusb_device_handle> handle, uint8_t endpoint, int packetSize)
        : m_handle(std::move(handle)), m_endpoint(endpoint), m_packetSize(std::max(packetSize, 1))
    {
    }

    bool IsOpen() const override { return !m_failed; }

    bool Write(const QByteArray& bytes, int timeoutMs) override
    {
        // The direction is a bit of the endpoint address, so a write on the IN pipe fails here
        // without reaching the device.
        if (m_failed || (m_endpoint & LIBUSB_ENDPOINT_IN))
            return false;
        int sent = 0;
        // libusb wants a pointer to writable bytes; data() on the copy detaches it, so the
        // caller's array is left alone.
        QByteArray copy = bytes;
        // libusb takes a timeout of 0 as no limit at all, so 0 is raised to 1 ms to keep the call
        // bounded.
        const int rc = libusb_bulk_transfer(m_handle.get(), m_endpoint, reinterpret_cast<unsigned char*>(copy.data()),
                                            int(copy.size()), &sent, unsigned(std::max(timeoutMs, 1)));
        if (rc == LIBUSB_ERROR_NO_DEVICE)
            m_failed = true;
        // A transfer that ends early counts as failed even though part of the bytes may have
        // reached the device. The pipe stays open unless the device is gone.
        return rc == 0 && sent == bytes.size();
    }

    QByteArray Read(qsizetype maxBytes, int timeoutMs) override
    {
        if (m_failed || !(m_endpoint & LIBUSB_ENDPOINT_IN) || maxBytes <= 0)
            return QByteArray();
        // A request for 8 bytes from an endpoint with 64-byte packets reads into 64 bytes and
        // returns the first 8; the rest of that packet is dropped.
        QByteArray buffer(std::max<qsizetype>(maxBytes, m_packetSize), '\0');
        int got = 0;
        const int rc = libusb_bulk_transfer(m_handle.get(), m_endpoint, reinterpret_cast<unsigned char*>(buffer.data()),
                                            int(buffer.size()), &got, unsigned(std::max(timeoutMs, 1)));
        if (rc == LIBUSB_ERROR_NO_DEVICE)
            m_failed = true;
        if (rc != 0 && rc != LIBUSB_ERROR_OVERFLOW)
            return QByteArray();
        return buffer.left(std::min<qsizetype>(got, maxBytes));
    }

    // Writes are synchronous: when Write returned, the bytes have left.
    bool WaitForWritten(int) override { return !m_failed; }

private:
    std::shared_ptr<libusb_device_handle> m_handle;
    uint8_t m_endpoint;
    int m_packetSize;
    bool m_failed = false;
};

class LibusbDevice : public UsbDevice
{
public:
    LibusbDevice(std::shared_ptr<libusb_device_handle> handle, uint8_t out, int outSize, uint8_t in, int inSize)
        : m_handle(std::move(handle)), m_out(out), m_outSize(outSize), m_in(in), m_inSize(inSize)
    {
    }

    // A pipe gets its own failure flag but shares the claimed handle, so it keeps working after
    // this device object is destroyed.
    std::shared_ptr<OutputTransport> OpenPipe(const QString& name) override
    {
        if (name == QLatin1String("PIPE01"))
            return std::make_shared<LibusbPipe>(m_handle, m_out, m_outSize);
        if (name == QLatin1String("PIPE00"))
            return std::make_shared<LibusbPipe>(m_handle, m_in, m_inSize);
        return nullptr;
    }

private:
    std::shared_ptr<libusb_device_handle> m_handle;
    uint8_t m_out;
    int m_outSize;
    uint8_t m_in;
    int m_inSize;
};

struct Endpoints
{
    // -1 marks that no suitable interface was found, and Open then gives up before opening the
    // device.
    int interfaceNumber = -1;
    uint8_t out = 0, in = 0;
    int outSize = 64, inSize = 64;
};

// The first interface with a bulk OUT and a bulk IN endpoint.
Endpoints FindEndpoints(libusb_device* device)
{
    Endpoints found;
    libusb_config_descriptor* config = nullptr;
    // A device that is not configured has no active configuration, so its first one is read
    // instead.
    if (libusb_get_active_config_descriptor(device, &config) != 0 &&
        libusb_get_config_descriptor(device, 0, &config) != 0)
        return found;
    for (int i = 0; i < config->bNumInterfaces && found.interfaceNumber < 0; ++i) {
        const libusb_interface& itf = config->interface[i];
        if (itf.num_altsetting < 1)
            continue;
        const libusb_interface_descriptor& alt = itf.altsetting[0];
        // Endpoints are gathered per interface and taken over only as a pair, so an OUT of one
        // interface is never joined with an IN of another, which would not be claimed.
        Endpoints e;
        bool hasOut = false, hasIn = false;
        for (int k = 0; k < alt.bNumEndpoints; ++k) {
            const libusb_endpoint_descriptor& ep = alt.endpoint[k];
            if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                continue;
            if ((ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) && !hasIn) {
                e.in = ep.bEndpointAddress;
                e.inSize = ep.wMaxPacketSize;
                hasIn = true;
            } else if (!(ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) && !hasOut) {
                e.out = ep.bEndpointAddress;
                e.outSize = ep.wMaxPacketSize;
                hasOut = true;
            }
        }
        if (hasOut && hasIn) {
            // The interface's own number is kept, not i, because claiming goes by number and the
            // two may differ. Setting it also ends the outer loop.
            e.interfaceNumber = alt.bInterfaceNumber;
            found = e;
        }
    }
    libusb_free_config_descriptor(config);
    return found;
}

// libusb runs this while it handles events, which includes waiting for a bulk transfer, so it just
// sets a flag that TakeDeviceChanges reads later. Returning 0 keeps the callback registered; 1
// would remove it.
int LIBUSB_CALL OnHotplug(libusb_context*, libusb_device*, libusb_hotplug_event, void* user)
{
    static_cast<LibusbBackend*>(user)->NoteDeviceChange();
    return 0;
}

}  // namespace

LibusbBackend::LibusbBackend()
{
    if (libusb_init(&m_context) != 0)
        m_context = nullptr;
}

LibusbBackend::~LibusbBackend()
{
    if (!m_context)
        return;
    // The callback holds a pointer to this object, so it is removed before the context ends.
    if (m_hotplugRegistered)
        libusb_hotplug_deregister_callback(m_context, m_hotplugHandle);
    libusb_exit(m_context);
}

std::vector<UsbDeviceInfo> LibusbBackend::Scan(const UsbIds& ids)
{
    std::vector<UsbDeviceInfo> found;
    // Without this test, ids of 0/0 would be compared as if they were real ones.
    if (!m_context || !ids.IsSet())
        return found;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor descriptor{};
        if (!Matches(list[i], ids, &descriptor))
            continue;
        UsbDeviceInfo info;
        info.m_path = DevicePath(list[i]);
        // The strings need the device open; one that refuses keeps them empty.
        libusb_device_handle* handle = nullptr;
        // The device is open just long enough to read its strings. One that cannot be opened, for
        // example for lack of permission, is still listed, with its path as the description.
        if (libusb_open(list[i], &handle) == 0) {
            info.m_description = StringDescriptor(handle, descriptor.iProduct);
            info.m_serial = StringDescriptor(handle, descriptor.iSerialNumber);
            libusb_close(handle);
        }
        if (info.m_description.isEmpty())
            info.m_description = info.m_path;
        found.push_back(info);
    }
    // A negative count is an error and leaves no list to free. The 1 also drops the list's
    // reference on each device.
    if (count >= 0)
        libusb_free_device_list(list, 1);
    return found;
}

std::unique_ptr<UsbDevice> LibusbBackend::Open(const QString& path)
{
    if (!m_context)
        return nullptr;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    libusb_device* device = nullptr;
    for (ssize_t i = 0; i < count && !device; ++i)
        if (DevicePath(list[i]) == path)
            device = list[i];
    std::unique_ptr<UsbDevice> opened;
    const Endpoints ep = device ? FindEndpoints(device) : Endpoints();
    libusb_device_handle* raw = nullptr;
    if (ep.interfaceNumber >= 0 && libusb_open(device, &raw) == 0) {
        // Where the system supports it, claiming then detaches a kernel driver and releasing
        // attaches it again. Elsewhere the call returns an error, which does not stop the claim.
        libusb_set_auto_detach_kernel_driver(raw, 1);
        if (libusb_claim_interface(raw, ep.interfaceNumber) == 0) {
            const int number = ep.interfaceNumber;
            // From here the shared pointer owns the handle. The interface is released before the
            // close, and its number is captured because the deleter receives nothing but the
            // handle.
            std::shared_ptr<libusb_device_handle> handle(raw, [number](libusb_device_handle* h) {
                libusb_release_interface(h, number);
                libusb_close(h);
            });
            opened = std::make_unique<LibusbDevice>(handle, ep.out, ep.outSize, ep.in, ep.inSize);
        } else {
            // No owner exists yet when the claim fails, so the handle is closed by hand.
            libusb_close(raw);
        }
    }
    // An open handle holds its own reference to the device, so the list can go while the device
    // stays in use.
    if (count >= 0)
        libusb_free_device_list(list, 1);
    return opened;
}

bool LibusbBackend::HasHotplug() const
{
    return m_context && libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG);
}

bool LibusbBackend::TakeDeviceChanges(const UsbIds& ids)
{
    if (!HasHotplug() || !ids.IsSet())
        return false;
    // The callback is registered at the first call and again when the ids change. A failed
    // registration leaves the flag false, so the next call tries again.
    if (!m_hotplugRegistered || !(m_hotplugIds == ids)) {
        if (m_hotplugRegistered)
            libusb_hotplug_deregister_callback(m_context, m_hotplugHandle);
        m_hotplugRegistered =
            libusb_hotplug_register_callback(
                m_context,
                libusb_hotplug_event(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
                LIBUSB_HOTPLUG_NO_FLAGS, ids.m_vendorId, ids.m_productId, LIBUSB_HOTPLUG_MATCH_ANY, OnHotplug, this,
                &m_hotplugHandle) == LIBUSB_SUCCESS;
        m_hotplugIds = ids;
    }
    // A zero wait handles the events that are already pending and returns at once, so the caller
    // is not held up.
    timeval zero{0, 0};
    libusb_handle_events_timeout_completed(m_context, &zero, nullptr);
    // Read after the events were handled, then cleared: several arrivals and departures between
    // two calls are reported as one change.
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}
