/*
 * Emulates USB controllers in memory, so that code using g_usbDevices can scan, open, write and
 * read without hardware. A test adds controllers to the backend and sets their faults and answers;
 * opening one hands out its two shared pipes. A write that succeeds on one pipe queues the reply
 * on the other.
 */
#include "support/FakeUsbBackend.h"

#include "controller/UsbDeviceList.h"
#include "controller/UsbMessages.h"

#include <algorithm>

bool ControllerWritePipe::Write(const QByteArray& bytes, int timeoutMs)
{
    EmulatedController& c = m_controller;
    // Counts attempts, failed ones included. With unplugAfterWrites at 2, writes 0 and 1 go
    // through and the third pulls the plug and fails itself.
    const int index = c.writesSeen++;
    if (c.unplugAfterWrites >= 0 && index >= c.unplugAfterWrites)
        c.Unplug();
    if (c.unplugged || !open) {
        // The failure branches note the timeout themselves because they return before the base
        // class's Write.
        timeouts << timeoutMs;
        return false;
    }
    if (index == c.shortWriteAt) {
        timeouts << timeoutMs;
        // Half is rounded down: of 5 bytes, 2 are recorded.
        writes << bytes.left(bytes.size() / 2);
        return false;
    }
    if (!RecordingTransport::Write(bytes, timeoutMs))
        return false;
    // Length messages get no answer. Others take the next scripted answer, or a single acknowledge
    // byte when none is left. An empty scripted answer is used up but queues nothing, which plays
    // a silent controller.
    if (!bytes.isEmpty() && uint8_t(bytes[0]) != UsbMsgLength) {
        const QByteArray answer = c.answers.isEmpty() ? QByteArray(1, char(kUsbAcknowledge)) : c.answers.takeFirst();
        if (!answer.isEmpty())
            c.readPipe->replies << answer;
    }
    return true;
}

// The write pipe refers back to this object, so the controller must stay at its address; the
// backend holds it by shared pointer.
EmulatedController::EmulatedController(const UsbDeviceInfo& i)
    : info(i), writePipe(std::make_shared<ControllerWritePipe>(*this)), readPipe(std::make_shared<RecordingTransport>())
{
}

void EmulatedController::Unplug()
{
    unplugged = true;
    // Pipes already handed out are these same objects, so they close for their holders too.
    writePipe->open = false;
    readPipe->open = false;
}

namespace {

class FakeDevice : public UsbDevice
{
public:
    explicit FakeDevice(std::shared_ptr<EmulatedController> c) : m_controller(std::move(c)) {}
    std::shared_ptr<OutputTransport> OpenPipe(const QString& name) override
    {
        if (name == QLatin1String("PIPE01") && m_controller->hasWritePipe)
            return m_controller->writePipe;
        if (name == QLatin1String("PIPE00") && m_controller->hasReadPipe)
            return m_controller->readPipe;
        return nullptr;
    }

private:
    // Shared ownership keeps the controller alive while a device is open, even after the backend
    // drops it.
    std::shared_ptr<EmulatedController> m_controller;
};

}  // namespace

EmulatedController& FakeUsbBackend::Add(const QString& serial, const QString& path)
{
    UsbDeviceInfo info;
    // The first controller added without a path gets "1-1:2".
    info.m_path = path.isEmpty() ? QStringLiteral("1-%1:%2").arg(controllers.size() + 1).arg(controllers.size() + 2)
                                 : path;
    info.m_description = QStringLiteral("Controller");
    info.m_serial = serial;
    controllers.push_back(std::make_shared<EmulatedController>(info));
    changed = true;
    return *controllers.back();
}

void FakeUsbBackend::Remove(const EmulatedController& controller)
{
    auto it = std::find_if(controllers.begin(), controllers.end(),
                           [&](const auto& c) { return c.get() == &controller; });
    if (it == controllers.end())
        return;
    (*it)->Unplug();
    // Kept so that the reference returned by Add stays valid after removal.
    removed.push_back(*it);
    controllers.erase(it);
    changed = true;
}

std::vector<UsbDeviceInfo> FakeUsbBackend::Scan(const UsbIds& wanted)
{
    std::vector<UsbDeviceInfo> found;
    if (!wanted.IsSet() || !(wanted == ids))
        return found;
    for (const auto& c : controllers)
        found.push_back(c->info);
    return found;
}

std::unique_ptr<UsbDevice> FakeUsbBackend::Open(const QString& path)
{
    // Noted before the search, so failed attempts are listed too.
    opened << path;
    for (const auto& c : controllers)
        if (c->info.m_path == path && !c->refusesOpen && !c->unplugged)
            return std::make_unique<FakeDevice>(c);
    return nullptr;
}

bool FakeUsbBackend::TakeDeviceChanges(const UsbIds&)
{
    // A change is reported once: reading the flag clears it.
    const bool was = changed;
    changed = false;
    return was;
}

namespace {

FakeUsbBackend& InstallFake()
{
    auto fake = std::make_unique<FakeUsbBackend>();
    // Taken before the move, which hands ownership to g_usbDevices.
    FakeUsbBackend& ref = *fake;
    g_usbDevices.SetBackend(std::move(fake));
    g_usbDevices.SetIds(ref.ids);
    return ref;
}

}  // namespace

FakeUsbScope::FakeUsbScope() : backend(InstallFake()) {}

FakeUsbScope::~FakeUsbScope()
{
    g_usbDevices.SetBackend(nullptr);
}

QByteArray UsbBytes(std::initializer_list<int> values)
{
    QByteArray out;
    // Taking ints lets tests list bytes above 0x7F without casts; only the low byte is kept.
    for (int v : values)
        out.append(char(v));
    return out;
}

FixedControllerPage::FixedControllerPage() : settings(ControllerSettings::Defaults(3))
{
    settings.m_params.m_format = FormatDmx;
    settings.m_params.m_controller = ModelNorvik1;
}
