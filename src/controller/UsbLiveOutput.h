#pragma once
// Live output to a USB controller: the list of attached controllers, opening one
// and its pipes, and sending the frame on show, the parameter message and the play
// and stop commands, each message acknowledged by the controller within 2000 ms.
// The hand panel shows the list and the "USB" box and forwards to it.
#include "app/ColorRef.h"
#include "controller/UsbDeviceList.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

struct Frame;

// What the engine asks of the panel that shows it.
class UsbLiveOutputHost
{
public:
    virtual ~UsbLiveOutputHost() = default;
    // The panel's controls into the engine: SetSync and SetSelection.
    virtual void ReadControls() = 0;
    // The device list shows these entries, entry 0 selected.
    virtual void ShowDeviceList(const QStringList& entries) = 0;
    // The frame a send shows: during playback the frame on show, else the current one.
    virtual const Frame* FrameOnShow() = 0;
};

// UsbSendFrame's answers. Skipped is no failure: the "USB" box is off, no device is
// listed, no frame is on show, or the cycle is below 1.
enum UsbSendResult : int { UsbSendFailed = 0, UsbSendDone = 1, UsbSendSkipped = 2 };

// The entry text of every controller with a serial.
inline constexpr char kUsbDeviceEntry[] = "Zephan-USB";

class CUsbLiveOutput
{
public:
    explicit CUsbLiveOutput(UsbLiveOutputHost& host);
    ~CUsbLiveOutput();
    CUsbLiveOutput(const CUsbLiveOutput&) = delete;
    CUsbLiveOutput& operator=(const CUsbLiveOutput&) = delete;

    // Lists the controllers that have a serial; sets m_usbDevicePresent.
    void FillUsbDeviceList();
    // Closes what is open, lists the controllers again and opens the selected one
    // with its two pipes.
    void UsbOpen();
    // Closes the device and pipe handles that are valid.
    void UsbCloseAll();
    // One write on the write pipe; true when it went out whole.
    bool UsbWrite(const QByteArray& bytes, int* written);
    // Sends the frame on show (paramsOnly 0) or the parameter message (1).
    int UsbSendFrame(int paramsOnly);
    // Sends a command (UsbCommandPlay, UsbCommandStop).
    void UsbSendCommand(int code);

    void SetSync(bool on) { m_usbSync = on; }
    // The selected entry of the list; -1 for none.
    void SetSelection(int entry) { m_selected = entry; }
    int EntryCount() const { return int(m_entryDevices.size()); }
    bool IsOpen() const { return m_usbDevice != kNoUsbHandle; }

    BYTE m_usbDevicePresent = 0;
    bool m_usbSync = false;
    UsbHandle m_usbDevice = kNoUsbHandle;
    UsbHandle m_usbWritePipe = kNoUsbHandle;
    UsbHandle m_usbReadPipe = kNoUsbHandle;

private:
    bool SendLength(int64_t bytes);
    bool SendAcknowledged(const QByteArray& message);
    void WaitForAcknowledge();
    bool CanSend();

    UsbLiveOutputHost& m_host;
    // The device index of every list entry.
    std::vector<int> m_entryDevices;
    int m_selected = -1;
};
