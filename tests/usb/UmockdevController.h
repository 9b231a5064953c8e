#pragma once
// A USB controller that umockdev presents to the real libusb: a device in the test
// bed's sysfs with its descriptors (bulk OUT 0x01, bulk IN 0x82, product and serial
// strings) and a device node whose usbdevfs requests are answered here. It records
// what arrives on the OUT endpoint and answers on the IN endpoint as the controller
// does: 0xFF after every message but a Length message, unless told otherwise.
#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>
#include <mutex>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;
typedef struct _UMockdevIoctlData UMockdevIoctlData;

class UmockdevController
{
public:
    struct Options
    {
        QString product = QStringLiteral("LED Controller");
        QString serial = QStringLiteral("ZS-0001");
        uint16_t vendorId = 0x1234;
        uint16_t productId = 0x5678;
        bool deviceNode = true;  // false: listed in sysfs, but it cannot be opened
    };

    explicit UmockdevController(const Options& options);
    UmockdevController() : UmockdevController(Options()) {}
    ~UmockdevController();
    UmockdevController(const UmockdevController&) = delete;
    UmockdevController& operator=(const UmockdevController&) = delete;

    // What the OUT endpoint received, one entry per transfer.
    QList<QByteArray> Received();
    // Answers to the acknowledged messages in turn; an empty one sends nothing, so
    // the read times out. When the list runs out every message gets 0xFF.
    void SetAnswers(const QList<QByteArray>& answers);
    // Transfers after this many OUT transfers fail as on a device that is gone.
    void UnplugAfter(int outTransfers);
    // The interfaces libusb claimed.
    QList<int> Claimed();

private:
    static int OnIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    bool Handle(UMockdevIoctlClient* client);
    bool Reap(UMockdevIoctlClient* client, UMockdevIoctlData* arg);

    struct Urb
    {
        UMockdevIoctlData* urb = nullptr;
        UMockdevIoctlData* buffer = nullptr;
        bool discarded = false;
    };

    UMockdevTestbed* m_testbed = nullptr;
    UMockdevIoctlBase* m_handler = nullptr;
    QString m_product;
    QString m_serial;
    std::mutex m_mutex;
    QList<QByteArray> m_received;
    QList<QByteArray> m_answers;
    QList<QByteArray> m_replies;  // answers waiting for an IN transfer
    QList<int> m_claimed;
    int m_unplugAfter = -1;
    int m_outTransfers = 0;
    std::deque<Urb> m_submitted;
};
