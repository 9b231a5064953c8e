/*
 * Lists the attached controllers, opens the chosen one with its two pipes and sends it frames,
 * parameters and commands. Both send methods raise the app's busy flag, ask CanSend, announce the
 * coming bytes with SendLength and then pass the message to SendAcknowledged, which waits for the
 * controller's answer. The three handles are the shared state: UsbOpen fills them, and a missing
 * answer closes them in the middle of a sequence. Failed writes are told to the user here, so
 * callers need no message of their own.
 */
#include "controller/UsbLiveOutput.h"

#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "app/SafeFormat.h"
#include "controller/ControllerSettings.h"
#include "controller/UsbFrameBuilder.h"
#include "controller/UsbMessages.h"
#include "document/QuorvelDoc.h"

#include <algorithm>

namespace {

const char kWriteOpenError[] =
    "Error opening Write device: %s\n\nApplication is aborting.\nReset hardware and try again.";
const char kReadOpenError[] = "Error opening Read device: %s\n\nApplication is aborting.\nReset hardware and try again.";
const char kLengthFailed[] = "Target device failure while sending file size information.";
const char kLengthIncomplete[] = "Incomplete write file size message sent to device.";
const char kDataFailed[] = "Target device failure while sending file data.\nCheck file size.";

void Tell(const char* text, PromptIcon icon = PromptIcon::None)
{
    MessageBox(QString::fromLatin1(text), QString(), PromptButtons::Ok, icon);
}

// Keeps the play timer from starting a send while one is built or sent, message
// boxes included, and clears that on every way out.
class SendBusy
{
public:
    SendBusy() : m_previous(theApp.m_usbSendBusy) { theApp.m_usbSendBusy = 1; }
    ~SendBusy() { theApp.m_usbSendBusy = m_previous; }
    SendBusy(const SendBusy&) = delete;
    SendBusy& operator=(const SendBusy&) = delete;

private:
    // Put back instead of 0, so that an inner guard ending does not clear the flag of an outer
    // one.
    BYTE m_previous;
};

}  // namespace

CUsbLiveOutput::CUsbLiveOutput(UsbLiveOutputHost& host) : m_host(host) {}

CUsbLiveOutput::~CUsbLiveOutput()
{
    // The pipes go with the device, so that the controller is free for the next open.
    UsbCloseAll();
}

void CUsbLiveOutput::FillUsbDeviceList()
{
    m_entryDevices.clear();
    QStringList entries;
    int count = 0;
    if (UsbGetDeviceCount(&count) != UsbSuccess) {
        m_usbDevicePresent = 0;
    } else {
        for (int i = 0; i < count; ++i) {
            QString serial;
            if (UsbGetDeviceString(i, &serial, 0) == UsbSuccess) {
                entries << QString::fromLatin1(kUsbDeviceEntry);
                // The entry keeps its device: a device without a serial is not listed,
                // so the entry's position is not the device's index.
                m_entryDevices.push_back(i);
            }
        }
        // Tells that the device count could be read, even when it is 0; CanSend goes by the listed
        // entries instead.
        m_usbDevicePresent = 1;
    }
    m_selected = m_entryDevices.empty() ? -1 : 0;
    m_host.ShowDeviceList(entries);
}

void CUsbLiveOutput::UsbOpen()
{
    // Closing comes first because the opens below overwrite the three handles, and one still open
    // would be lost.
    UsbCloseAll();
    FillUsbDeviceList();
    // The panel may change m_selected here, after the list was refilled, so it is checked against
    // the new entries before it is used as an index.
    m_host.ReadControls();
    if (m_selected < 0 || size_t(m_selected) >= m_entryDevices.size())
        return;
    // The entry is turned into a device index: with devices 0, 1 and 2, of which 1 has no serial,
    // entry 1 opens device 2.
    if (UsbOpenDevice(m_entryDevices[size_t(m_selected)], &m_usbDevice) != UsbSuccess) {
        m_usbDevice = kNoUsbHandle;
        return;
    }
    // A pipe that fails keeps kNoUsbHandle while the device and the other pipe stay open; IsOpen
    // looks at the device handle alone.
    m_usbWritePipe = g_usbDevices.OpenPath(QStringLiteral("PIPE01"));
    if (m_usbWritePipe == kNoUsbHandle)
        MessageBox(FormatBuiltin(QString::fromLatin1(kWriteOpenError), {QStringLiteral("PIPE01")}), QString(),
                   PromptButtons::Ok, PromptIcon::Warning);
    m_usbReadPipe = g_usbDevices.OpenPath(QStringLiteral("PIPE00"));
    if (m_usbReadPipe == kNoUsbHandle)
        MessageBox(FormatBuiltin(QString::fromLatin1(kReadOpenError), {QStringLiteral("PIPE00")}), QString(),
                   PromptButtons::Ok, PromptIcon::Warning);
}

// Each handle is reset once closed, so calling this again, as the destructor does after a missed
// answer, closes nothing twice.
void CUsbLiveOutput::UsbCloseAll()
{
    for (UsbHandle* h : {&m_usbDevice, &m_usbReadPipe, &m_usbWritePipe}) {
        if (*h != kNoUsbHandle)
            UsbCloseDevice(*h);
        *h = kNoUsbHandle;
    }
}

// The result is only the status of the call. How much went out is in written, which the callers
// compare with the size they expect.
bool CUsbLiveOutput::UsbWrite(const QByteArray& bytes, int* written)
{
    return UsbWriteDevice(m_usbWritePipe, reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()),
                          written) == UsbSuccess;
}

// The controller's 0xFF within 2000 ms; any other answer, or none, closes the
// handles, so that the next write of the sequence fails.
void CUsbLiveOutput::WaitForAcknowledge()
{
    uint8_t answer[kUsbAnswerBytes] = {};
    int got = 0;
    // Without a read pipe no read is tried, and that counts as no answer.
    const bool answered = m_usbReadPipe != kNoUsbHandle &&
                          UsbReadDevice(m_usbReadPipe, answer, kUsbAnswerBytes, &got, kUsbTimeoutMs) == UsbSuccess;
    if (!answered || got < 1 || answer[0] != kUsbAcknowledge)
        UsbCloseAll();
}

// There is no wait here: the controller does not answer a length message, so a read would time out
// and close the handles.
bool CUsbLiveOutput::SendLength(int64_t bytes)
{
    int written = 0;
    if (!UsbWrite(UsbLengthMessage(bytes), &written)) {
        Tell(kLengthFailed);
        return false;
    }
    if (written < 3) {
        Tell(kLengthIncomplete);
        return false;
    }
    return true;
}

// True means that the message went out whole, not that it was answered. A missing answer shows
// only in the closed handles.
bool CUsbLiveOutput::SendAcknowledged(const QByteArray& message)
{
    int written = 0;
    if (!UsbWrite(message, &written) || written != message.size()) {
        Tell(kDataFailed);
        return false;
    }
    WaitForAcknowledge();
    return true;
}

bool CUsbLiveOutput::CanSend()
{
    // Read first, because the "USB" box behind m_usbSync may have changed since the last send.
    m_host.ReadControls();
    return !m_entryDevices.empty() && m_usbSync;
}

int CUsbLiveOutput::UsbSendFrame(int paramsOnly)
{
    SendBusy busy;
    if (!CanSend())
        return UsbSendSkipped;

    const ControllerSettings settings = CurrentControllerSettings();
    static const LinePointList kNoWiring;
    const LinePointList& wiring = theApp.m_pDoc ? theApp.m_pDoc->m_wiringList : kNoWiring;
    UsbFrameBuilder builder(wiring, theApp.m_rows, theApp.m_cols, settings);
    if (!builder.IsUsable())
        return UsbSendSkipped;
    const int64_t dataBytes = builder.DataBytes();

    if (paramsOnly) {
        UsbParamValues v;
        v.dataBytes = dataBytes;
        v.ports = builder.Ports();
        v.grayLevels = settings.m_grayLevels;
        v.frameCount = theApp.m_pDoc ? theApp.m_pDoc->m_frames.GetCount() : 0;
        v.params = settings.m_params;
        // The controller's 16-bit fields cannot announce a larger frame.
        if (dataBytes > kUsbMaxLength) {
            Tell(kDataFailed);
            return UsbSendFailed;
        }
        const QByteArray block = UsbParamBlock(v);
        if (!SendLength(block.size()) || !SendAcknowledged(block))
            return UsbSendFailed;
        return UsbSendDone;
    }

    const Frame* frame = m_host.FrameOnShow();
    if (!frame)
        return UsbSendSkipped;
    // The packet headers count towards the limit: 65016 frame bytes in 129 packets take 65532 and
    // pass, one byte more needs 130 packets and 65537 and is refused.
    const int64_t total = UsbFrameTransferBytes(dataBytes);
    if (total > kUsbMaxLength) {
        Tell(kDataFailed);
        return UsbSendFailed;
    }
    std::vector<uint8_t> data;
    // The announced total comes from DataBytes and the packets from data, so both must have the
    // same size.
    builder.Build(frame, data);
    if (!SendLength(total))
        return UsbSendFailed;
    // 1000 bytes go out as a packet of 504 with last 0 and one of 496 with last 1, each answered
    // before the next is sent.
    for (size_t at = 0; at < data.size(); at += kUsbPacketDataBytes) {
        const int k = int(std::min<size_t>(kUsbPacketDataBytes, data.size() - at));
        const bool last = at + size_t(k) == data.size();
        if (!SendAcknowledged(UsbDataPacket(last, data.data() + at, k)))
            return UsbSendFailed;
    }
    return UsbSendDone;
}

void CUsbLiveOutput::UsbSendCommand(int code)
{
    SendBusy busy;
    if (!CanSend())
        return;
    const QByteArray command = UsbCommandMessage(uint8_t(code));
    if (SendLength(command.size()))
        SendAcknowledged(command);
}
