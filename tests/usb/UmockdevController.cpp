/*
 * Plays the kernel's side of usbdevfs for one emulated device. The constructor describes the
 * device to the umockdev test bed and attaches a handler to its node, after which each ioctl on
 * the node reaches Handle() through OnIoctl(). Submitting a transfer only stores it and, for a
 * bulk OUT message, may queue a reply; Reap() later fills in the result and hands the same URB
 * back. One mutex is held for the whole of Handle() and by the test-facing calls, so a test never
 * sees a half-processed request.
 */
#include "UmockdevController.h"

// GLib names a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <umockdev.h>
#pragma pop_macro("signals")

#include <sys/ioctl.h>
#include <linux/usb/ch9.h>
#include <linux/usbdevice_fs.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

constexpr uint8_t kOutEndpoint = 0x01;
constexpr uint8_t kInEndpoint = 0x82;

// 0x1234 becomes "3412". Both halves are padded to two digits, otherwise 0x0005 would shift every
// byte after it.
QString Hex16(uint16_t v)
{
    // Descriptors hold 16-bit numbers low byte first.
    return QStringLiteral("%1%2").arg(v & 0xFF, 2, 16, QLatin1Char('0')).arg(v >> 8, 2, 16, QLatin1Char('0'));
}

// Device, configuration, one vendor interface with a bulk OUT and a bulk IN endpoint.
QString Descriptors(uint16_t vendorId, uint16_t productId)
{
    // The ids stand here and again in the idVendor and idProduct attributes the constructor
    // writes; the two must agree.
    return QStringLiteral("12010002FF000040") + Hex16(vendorId) + Hex16(productId) + QStringLiteral("0001010203") +
           QStringLiteral("01") + QStringLiteral("090220000101008032") + QStringLiteral("0904000002FF000000") +
           QStringLiteral("07050102400000") + QStringLiteral("07058202400000");
}

// A string descriptor: its length, type 3, then UTF-16LE text.
QByteArray StringDescriptor(const QString& text)
{
    QByteArray d;
    // Two bytes of header and two per UTF-16 unit: "Maker" gives 12. The length is a single byte,
    // so a text can have at most 126 units.
    d.append(char(2 + 2 * text.size()));
    d.append(char(USB_DT_STRING));
    for (QChar ch : text) {
        d.append(char(ch.unicode() & 0xFF));
        d.append(char(ch.unicode() >> 8));
    }
    return d;
}

// Follows the pointer stored at offset and fetches length bytes of the client's memory as a local
// copy; umockdev writes changes back when a request completes. The child belongs to its parent, so
// keeping it for later means holding a reference on the parent.
UMockdevIoctlData* Resolve(UMockdevIoctlData* data, size_t offset, size_t length)
{
    GError* error = nullptr;
    UMockdevIoctlData* child = umockdev_ioctl_data_resolve(data, offset, length, &error);
    if (error)
        g_error_free(error);
    return child;
}

}  // namespace

UmockdevController::UmockdevController(const Options& o) : m_product(o.product), m_serial(o.serial)
{
    m_testbed = umockdev_testbed_new();
    QString text = QStringLiteral("P: /devices/usb1/1-1\n");
    // Without the N: line the test bed creates no device node, so the device can be listed from
    // sysfs but not opened.
    if (o.deviceNode)
        text += QStringLiteral("N: bus/usb/001/002\n");
    text += QStringLiteral(
        "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: BUSNUM=001\nE: DEVNUM=002\nE: DEVNAME=/dev/bus/usb/001/002\n"
        "A: busnum=1\nA: devnum=2\nA: bConfigurationValue=1\nA: speed=480\n");
    text += QStringLiteral("A: idVendor=%1\nA: idProduct=%2\n")
                .arg(o.vendorId, 4, 16, QLatin1Char('0'))
                .arg(o.productId, 4, 16, QLatin1Char('0'));
    text += QStringLiteral("H: descriptors=") + Descriptors(o.vendorId, o.productId) + QLatin1Char('\n');
    GError* error = nullptr;
    umockdev_testbed_add_from_string(m_testbed, text.toUtf8().constData(), &error);
    if (error)
        g_error_free(error);
    // With no node there is nothing to attach to; m_handler stays null, and the destructor relies
    // on that.
    if (!o.deviceNode)
        return;
    m_handler = umockdev_ioctl_base_new();
    // The handler keeps this raw pointer, so the object must stay at its address until the handler
    // is detached.
    g_signal_connect_data(m_handler, "handle-ioctl", reinterpret_cast<GCallback>(&UmockdevController::OnIoctl), this,
                          nullptr, GConnectFlags(0));
    umockdev_testbed_attach_ioctl(m_testbed, "/dev/bus/usb/001/002", m_handler, &error);
    if (error)
        g_error_free(error);
}

UmockdevController::~UmockdevController()
{
    // Requests are cut off first, then the stored transfers are released, and the test bed goes
    // last.
    if (m_handler) {
        umockdev_testbed_detach_ioctl(m_testbed, "/dev/bus/usb/001/002", nullptr);
        g_object_unref(m_handler);
    }
    // Transfers submitted but never reaped still hold the reference taken at submission. Their
    // buffers belong to the URB data and need no release of their own.
    for (Urb& u : m_submitted) {
        g_object_unref(u.urb);
    }
    g_object_unref(m_testbed);
}

QList<QByteArray> UmockdevController::Received()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void UmockdevController::SetAnswers(const QList<QByteArray>& answers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers = answers;
}

void UmockdevController::UnplugAfter(int outTransfers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_unplugAfter = outTransfers;
}

QList<int> UmockdevController::Claimed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_claimed;
}

// Static, so that GLib can call it as a plain function; self is the object given when the signal
// was connected.
int UmockdevController::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self)
{
    return static_cast<UmockdevController*>(self)->Handle(client);
}

// Every path completes the request once and returns true, meaning handled. Failures reach the
// client as -1 with an errno, not through the return value.
bool UmockdevController::Handle(UMockdevIoctlClient* client)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const gulong request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    // A negative limit means never unplugged. After UnplugAfter(1) the first submission sees 0 >=
    // 1 and passes, the next sees 1 >= 1 and fails.
    const bool gone = m_unplugAfter >= 0 && m_outTransfers >= m_unplugAfter;
    switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
        UMockdevIoctlData* caps = Resolve(arg, 0, sizeof(uint32_t));
        // With this capability alone, libusb submits a bulk transfer as one URB instead of
        // splitting it, so one message makes one entry in m_received.
        const uint32_t value = USBDEVFS_CAP_NO_PACKET_SIZE_LIM;
        std::memcpy(caps->data, &value, sizeof value);
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    }
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_DISCONNECT_CLAIM: {
        // Both requests have the interface number as their first field, so reading one unsigned
        // int serves either structure.
        UMockdevIoctlData* number = Resolve(arg, 0, sizeof(unsigned int));
        unsigned int value = 0;
        std::memcpy(&value, number->data, sizeof value);
        m_claimed << int(value);
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    }
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_CLEAR_HALT:
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    case USBDEVFS_GETDRIVER:
        // ENODATA is the kernel's answer for an interface that has no driver bound.
        umockdev_ioctl_client_complete(client, -1, ENODATA);
        return true;
    case USBDEVFS_SUBMITURB: {
        if (gone) {
            umockdev_ioctl_client_complete(client, -1, ENODEV);
            return true;
        }
        UMockdevIoctlData* urbData = Resolve(arg, 0, sizeof(usbdevfs_urb));
        auto* urb = reinterpret_cast<usbdevfs_urb*>(urbData->data);
        // The URB holds only a pointer to its data, which has to be resolved separately with the
        // length the client gave.
        UMockdevIoctlData* buffer = Resolve(urbData, offsetof(usbdevfs_urb, buffer), size_t(urb->buffer_length));
        if (urb->type == USBDEVFS_URB_TYPE_BULK && urb->endpoint == kOutEndpoint) {
            const QByteArray bytes(reinterpret_cast<const char*>(buffer->data), urb->buffer_length);
            ++m_outTransfers;
            m_received << bytes;
            // A first byte of 1 marks a Length message, which gets no reply. For {1, 8, 0}
            // followed by the 8-byte message, one reply is queued, after the second.
            if (!bytes.isEmpty() && uint8_t(bytes[0]) != 1) {
                const QByteArray answer = m_answers.isEmpty() ? QByteArray(1, char(0xFF)) : m_answers.takeFirst();
                if (!answer.isEmpty())
                    m_replies << answer;
            }
        }
        // The extra reference keeps the URB and its buffer alive after this request ends; Reap()
        // or the destructor gives it back.
        m_submitted.push_back(Urb{static_cast<UMockdevIoctlData*>(g_object_ref(urbData)), buffer, false});
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    }
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY:
        return Reap(client, arg);
    case USBDEVFS_DISCARDURB: {
        // The argument is itself the URB's address in the client, so it is compared with the
        // stored addresses, not followed.
        gulong address = 0;
        std::memcpy(&address, arg->data, sizeof address);
        for (Urb& u : m_submitted) {
            if (u.urb->client_addr == address) {
                // Only marked here: the client still has to reap the URB to learn that it was
                // cancelled.
                u.discarded = true;
                umockdev_ioctl_client_complete(client, 0, 0);
                return true;
            }
        }
        // The URB is not pending, for example because it has already been reaped.
        umockdev_ioctl_client_complete(client, -1, EINVAL);
        return true;
    }
    default:
        umockdev_ioctl_client_complete(client, -1, ENOTTY);
        return true;
    }
}

// Hands back the first transfer that is done: control and OUT transfers at once, an
// IN transfer when an answer waits, a discarded one as cancelled.
bool UmockdevController::Reap(UMockdevIoctlClient* client, UMockdevIoctlData* arg)
{
    for (auto it = m_submitted.begin(); it != m_submitted.end(); ++it) {
        auto* urb = reinterpret_cast<usbdevfs_urb*>(it->urb->data);
        const bool in = (urb->endpoint & 0x80) != 0 && urb->type == USBDEVFS_URB_TYPE_BULK;
        // A bulk IN transfer without a reply stays queued and is passed over, so it does not hold
        // up transfers submitted after it.
        if (in && !it->discarded && m_replies.isEmpty())
            continue;
        urb->status = 0;
        // Cancelling wins over a waiting reply, which stays in m_replies for the next IN transfer.
        if (it->discarded) {
            urb->status = -ENOENT;
            urb->actual_length = 0;
        } else if (urb->type == USBDEVFS_URB_TYPE_CONTROL) {
            // usbdevfs puts the 8-byte setup packet at the front of a control buffer; the data
            // follows it.
            auto* setup = reinterpret_cast<usb_ctrlrequest*>(it->buffer->data);
            const int index = setup->wValue & 0xFF;
            QByteArray reply;
            if (index == 0)
                reply = QByteArray("\x04\x03\x09\x04", 4);
            else if (index == 2)
                reply = StringDescriptor(m_product);
            else if (index == 3)
                reply = StringDescriptor(m_serial);
            else
                reply = StringDescriptor(QStringLiteral("Maker"));
            const int room = urb->buffer_length - 8;
            // The smallest of reply, buffer space and requested length counts. "LED Controller"
            // makes a 30-byte descriptor, but a request for 4 bytes gets just 4. The setup packet
            // is not part of actual_length.
            const int n = std::min(int(reply.size()), std::min(room, int(setup->wLength)));
            std::memcpy(it->buffer->data + 8, reply.constData(), size_t(n));
            urb->actual_length = n;
        } else if (in) {
            // Taken off the queue whole: whatever does not fit the client's buffer is dropped, not
            // kept for the next read.
            const QByteArray reply = m_replies.takeFirst();
            const int n = std::min(int(reply.size()), urb->buffer_length);
            std::memcpy(it->buffer->data, reply.constData(), size_t(n));
            urb->actual_length = n;
        } else {
            urb->actual_length = urb->buffer_length;
        }
        UMockdevIoctlData* slot = Resolve(arg, 0, sizeof(void*));
        // The client expects the address of its own URB in the slot, which is how it recognises
        // the finished transfer.
        umockdev_ioctl_data_set_ptr(slot, 0, it->urb);
        g_object_unref(it->urb);
        // Erasing invalidates the iterator, so the function must return without continuing the
        // loop.
        m_submitted.erase(it);
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    }
    // Checked only after the search, so transfers accepted before the unplugging are still handed
    // back. Otherwise EAGAIN tells the client to try again later.
    const bool gone = m_unplugAfter >= 0 && m_outTransfers >= m_unplugAfter;
    umockdev_ioctl_client_complete(client, -1, gone ? ENODEV : EAGAIN);
    return true;
}
