// The USB device layer's C-style interface over an emulated backend: counting and
// naming controllers, opening a controller and its pipes, the result codes of
// writes and reads, closing, and the news of controllers that come and go.
#include "controller/UsbDeviceList.h"
#include "support/AppFixture.h"
#include "support/FakeUsbBackend.h"

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the namespace of UsbIds
// and not in the unnamed one below. The stream is set back to decimal for whatever is printed
// next.
void PrintTo(const UsbIds& ids, std::ostream* os)
{
    *os << std::hex << ids.m_vendorId << ":" << ids.m_productId << std::dec;
}

namespace {

// Each test adds emulated controllers to the backend, scans with UsbGetDeviceCount, and then opens
// the device by index and its pipes by name. The handles belong to the global g_usbDevices.
class UsbDeviceListTest : public AppFixture
{
protected:
    // Scans and opens the first controller; kNoUsbHandle when that failed.
    UsbHandle OpenFirstDevice()
    {
        int count = 0;
        // The call is made for its scan; the count is not used, and the open below decides the
        // result.
        UsbGetDeviceCount(&count);
        UsbHandle device = kNoUsbHandle;
        return UsbOpenDevice(0, &device) == UsbSuccess ? device : kNoUsbHandle;
    }

    // Must stay ahead of backend, which is a reference into it and is bound in declaration order.
    FakeUsbScope usb;
    FakeUsbBackend& backend = usb.backend;
};

TEST_F(UsbDeviceListTest, NoControllerOrNoIdsCountsNothing)
{
    // Starts at -1 to show that the count is set to 0 even when the call fails.
    int count = -1;
    EXPECT_EQ(UsbGetDeviceCount(&count), UsbDeviceNotFound);
    EXPECT_EQ(count, 0);

    backend.Add(QStringLiteral("A1"));
    // A controller is plugged in now, but with both ids 0 the scan must not find it.
    g_usbDevices.SetIds(UsbIds{});
    EXPECT_EQ(UsbGetDeviceCount(&count), UsbDeviceNotFound);
    EXPECT_EQ(count, 0);
    g_usbDevices.SetIds(backend.ids);
    EXPECT_EQ(UsbGetDeviceCount(&count), UsbSuccess);
    EXPECT_EQ(count, 1);
}

TEST_F(UsbDeviceListTest, IdsComeFromTheUsbSectionOfTheSettings)
{
    EXPECT_EQ(UsbIdsFromSettings(), UsbIds{});
    WriteAppFile(QStringLiteral("Quorvel.ini"), "[Usb]\nVendorId=0x1A2b\nProductId=5678\n");
    // Both values are read as hexadecimal, with or without 0x and in either case, so 5678 is
    // 0x5678 and not a decimal number.
    EXPECT_EQ(UsbIdsFromSettings(), (UsbIds{0x1A2B, 0x5678}));
    // Not hexadecimal, or beyond 16 bits: not set.
    WriteAppFile(QStringLiteral("Quorvel.ini"), "[Usb]\nVendorId=xyz\nProductId=12345\n");
    // 12345 is read as 0x12345, which is more than 0xFFFF. Both ids become 0 and do not keep the
    // values read before.
    EXPECT_EQ(UsbIdsFromSettings(), (UsbIds{0, 0}));
}

TEST_F(UsbDeviceListTest, StringsOfADevice)
{
    backend.Add(QStringLiteral("SER-1"));
    EmulatedController& plain = backend.Add(QString());
    // Done before the scan, so the second controller is found with neither a serial nor a
    // description.
    plain.info.m_description.clear();
    int count = 0;
    ASSERT_EQ(UsbGetDeviceCount(&count), UsbSuccess);
    ASSERT_EQ(count, 2);

    QString text;
    // Option 0 asks for the serial, option 1 for the description.
    EXPECT_EQ(UsbGetDeviceString(0, &text, 0), UsbSuccess);
    EXPECT_EQ(text, "SER-1");
    EXPECT_EQ(UsbGetDeviceString(0, &text, 1), UsbSuccess);
    EXPECT_EQ(text, "Controller");
    // Without a serial: 255; the description falls back to the path.
    EXPECT_EQ(UsbGetDeviceString(1, &text, 0), UsbDeviceNotFound);
    EXPECT_EQ(UsbGetDeviceString(1, &text, 1), UsbSuccess);
    EXPECT_EQ(text, plain.info.m_path);
    // Other options and indices.
    EXPECT_EQ(UsbGetDeviceString(0, &text, 2), UsbDeviceNotFound);
    // Two controllers have the indices 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(UsbGetDeviceString(2, &text, 0), UsbDeviceNotFound);
    EXPECT_EQ(UsbGetDeviceString(-1, &text, 1), UsbDeviceNotFound);
}

// Follows the handles through their life: the device is opened first, because the pipe names are
// looked up at its path, and each handle is closed once.
TEST_F(UsbDeviceListTest, OpenTheDeviceAndBothPipesAtItsPath)
{
    EmulatedController& c = backend.Add(QStringLiteral("S"));
    int count = 0;
    UsbGetDeviceCount(&count);
    // A null result pointer is refused with a code of its own, before a handle is handed out.
    EXPECT_EQ(UsbOpenDevice(0, nullptr), UsbInvalidHandle);
    UsbHandle device = kNoUsbHandle;
    ASSERT_EQ(UsbOpenDevice(0, &device), UsbSuccess);
    EXPECT_NE(device, kNoUsbHandle);
    EXPECT_EQ(g_usbDevices.DevicePath(), c.info.m_path);

    const UsbHandle write = g_usbDevices.OpenPath(QStringLiteral("PIPE01"));
    const UsbHandle read = g_usbDevices.OpenPath(QStringLiteral("PIPE00"));
    EXPECT_NE(write, kNoUsbHandle);
    EXPECT_NE(read, kNoUsbHandle);
    // PIPE01 is the pipe for writing and PIPE00 the one for reading; swapping the names would swap
    // the directions.
    EXPECT_EQ(g_usbDevices.Pipe(write), c.writePipe.get());
    EXPECT_EQ(g_usbDevices.Pipe(read), c.readPipe.get());
    EXPECT_EQ(g_usbDevices.OpenPath(QStringLiteral("PIPE02")), kNoUsbHandle);
    EXPECT_EQ(g_usbDevices.DevicePath(), c.info.m_path);

    EXPECT_EQ(UsbCloseDevice(device), UsbSuccess);
    // The handle was given back by the line above, so a second close must report it as invalid.
    EXPECT_EQ(UsbCloseDevice(device), UsbInvalidHandle);
    EXPECT_EQ(UsbCloseDevice(kNoUsbHandle), UsbInvalidHandle);
    // The pipes outlive the device handle.
    uint8_t byte = 7;
    int written = 0;
    EXPECT_EQ(UsbWriteDevice(write, &byte, 1, &written), UsbSuccess);
    EXPECT_EQ(UsbCloseDevice(write), UsbSuccess);
    EXPECT_EQ(UsbCloseDevice(read), UsbSuccess);
    // Device, write pipe and read pipe are all closed, and the failed open of PIPE02 left no
    // handle behind.
    EXPECT_EQ(g_usbDevices.OpenHandleCount(), 0);
}

TEST_F(UsbDeviceListTest, ADeviceThatRefusesToOpenOrIsNotThere)
{
    backend.Add(QStringLiteral("S")).refusesOpen = true;
    int count = 0;
    UsbGetDeviceCount(&count);
    // Any value other than kNoUsbHandle would do: a failed open has to overwrite it.
    UsbHandle device = 99;
    EXPECT_EQ(UsbOpenDevice(0, &device), UsbDeviceNotFound);
    EXPECT_EQ(device, kNoUsbHandle);
    EXPECT_EQ(UsbOpenDevice(5, &device), UsbDeviceNotFound);
    // No device was opened: no pipe either.
    EXPECT_EQ(g_usbDevices.OpenPath(QStringLiteral("PIPE01")), kNoUsbHandle);
}

TEST_F(UsbDeviceListTest, WriteLengthsAndResults)
{
    EmulatedController& c = backend.Add(QStringLiteral("S"));
    const UsbHandle device = OpenFirstDevice();
    ASSERT_NE(device, kNoUsbHandle);
    const UsbHandle write = g_usbDevices.OpenPath(QStringLiteral("PIPE01"));
    // One byte longer than the limit, so that the call with the excessive length still points at
    // valid memory.
    const std::vector<uint8_t> bytes(kMaxUsbWriteBytes + 1, 0x55);
    int written = -1;

    // Valid lengths run from 1 to kMaxUsbWriteBytes. The calls outside that range set written to 0
    // and never reach the controller.
    EXPECT_EQ(UsbWriteDevice(write, bytes.data(), 0, &written), UsbInvalidRequestLength);
    EXPECT_EQ(UsbWriteDevice(write, bytes.data(), kMaxUsbWriteBytes + 1, &written), UsbInvalidRequestLength);
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(c.Received().isEmpty());
    // The device handle is open but is no pipe, and 12345 was never handed out; both give the same
    // code.
    EXPECT_EQ(UsbWriteDevice(device, bytes.data(), 3, &written), UsbInvalidHandle);
    EXPECT_EQ(UsbWriteDevice(12345, bytes.data(), 3, &written), UsbInvalidHandle);

    // The limit itself is allowed and arrives as one write, not in pieces.
    EXPECT_EQ(UsbWriteDevice(write, bytes.data(), kMaxUsbWriteBytes, &written), UsbSuccess);
    EXPECT_EQ(written, kMaxUsbWriteBytes);
    ASSERT_EQ(c.Received().size(), 1);
    EXPECT_EQ(c.Received()[0].size(), kMaxUsbWriteBytes);

    // A short write and a pulled cable both fail, with nothing reported as written.
    c.shortWriteAt = 1;
    EXPECT_EQ(UsbWriteDevice(write, bytes.data(), 8, &written), UsbWriteError);
    EXPECT_EQ(written, 0);
    c.Unplug();
    EXPECT_EQ(UsbWriteDevice(write, bytes.data(), 8, &written), UsbWriteError);
    // Every call was bounded.
    for (int t : c.Timeouts())
        EXPECT_EQ(t, kUsbTimeoutMs);
}

TEST_F(UsbDeviceListTest, ReadsReturnWhatCameOrFailWhenNothingDid)
{
    EmulatedController& c = backend.Add(QStringLiteral("S"));
    const UsbHandle device = OpenFirstDevice();
    ASSERT_NE(device, kNoUsbHandle);
    const UsbHandle read = g_usbDevices.OpenPath(QStringLiteral("PIPE00"));
    uint8_t buffer[4] = {};
    int got = -1;
    // With no reply queued, a read fails with the same code as a failed write, and got is set to
    // 0.
    EXPECT_EQ(UsbReadDevice(read, buffer, 4, &got, 5000), UsbWriteError);
    EXPECT_EQ(got, 0);
    // Six bytes wait but only four are asked for: the read returns 4 and must not write past the
    // buffer. The first byte, 0xFF, shows that values above 0x7F come through unchanged.
    c.readPipe->replies << QByteArray("\xFF\x01\x02\x03\x04\x05", 6);
    EXPECT_EQ(UsbReadDevice(read, buffer, 4, &got, 100), UsbSuccess);
    EXPECT_EQ(got, 4);
    EXPECT_EQ(buffer[0], 0xFF);
    EXPECT_EQ(UsbReadDevice(device, buffer, 4, &got, 100), UsbInvalidHandle);
    // The wait is never longer than the layer's bound.
    EXPECT_EQ(c.readPipe->timeouts.front(), kUsbTimeoutMs);
}

// TakeDeviceChanges uses up the news it reports, so a second call without a new event returns
// false in both modes.
TEST_F(UsbDeviceListTest, DeviceChangesFromHotplugOrFromAFreshScan)
{
    // Without hot-plug: a new scan that differs from the last.
    EXPECT_FALSE(g_usbDevices.TakeDeviceChanges());
    EmulatedController& c = backend.Add(QStringLiteral("S"));
    EXPECT_TRUE(g_usbDevices.TakeDeviceChanges());
    EXPECT_FALSE(g_usbDevices.TakeDeviceChanges());
    backend.Remove(c);
    EXPECT_TRUE(g_usbDevices.TakeDeviceChanges());

    // With hot-plug: the backend's news.
    backend.hotplug = true;
    // Clears news left over from the first half, so that only the controller added below can set
    // it again.
    backend.changed = false;
    EXPECT_FALSE(g_usbDevices.TakeDeviceChanges());
    backend.Add(QStringLiteral("T"));
    EXPECT_TRUE(g_usbDevices.TakeDeviceChanges());
    EXPECT_FALSE(g_usbDevices.TakeDeviceChanges());
}

}  // namespace
