#pragma once
// A USB backend for tests with emulated controllers: each records what it receives
// on its write pipe and answers on its read pipe as the controller does (0xFF after
// every message but a Length message), unless the test scripts another answer, no
// answer, a failed or short write, or an unplug after some writes.
#include "controller/ControllerSettings.h"
#include "controller/UsbBackend.h"
#include "support/RecordingTransport.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

class EmulatedController;

class ControllerWritePipe : public RecordingTransport
{
public:
    explicit ControllerWritePipe(EmulatedController& controller) : m_controller(controller) {}
    bool Write(const QByteArray& bytes, int timeoutMs) override;

private:
    EmulatedController& m_controller;
};

class EmulatedController
{
public:
    explicit EmulatedController(const UsbDeviceInfo& info);

    // The messages received, one per write.
    const QList<QByteArray>& Received() const { return writePipe->writes; }
    // Every timeout the pipes were given.
    QList<int> Timeouts() const { return writePipe->timeouts + readPipe->timeouts; }
    void Unplug();

    UsbDeviceInfo info;
    std::shared_ptr<ControllerWritePipe> writePipe;
    std::shared_ptr<RecordingTransport> readPipe;
    // Answers to the acknowledged messages in turn; an empty one sends nothing (the
    // wait times out). When the list runs out every message gets 0xFF.
    QList<QByteArray> answers;
    int unplugAfterWrites = -1;  // writes that go through before the cable is pulled
    int shortWriteAt = -1;       // this write (0-based) leaves only half its bytes
    bool refusesOpen = false;    // as a device without permission
    bool hasWritePipe = true;
    bool hasReadPipe = true;
    int writesSeen = 0;
    bool unplugged = false;
};

class FakeUsbBackend : public UsbBackend
{
public:
    // A controller with this serial ("" for none), listed under ids.
    EmulatedController& Add(const QString& serial, const QString& path = QString());
    void Remove(const EmulatedController& controller);

    std::vector<UsbDeviceInfo> Scan(const UsbIds& ids) override;
    std::unique_ptr<UsbDevice> Open(const QString& path) override;
    bool HasHotplug() const override { return hotplug; }
    bool TakeDeviceChanges(const UsbIds& ids) override;

    UsbIds ids{0x1234, 0x5678};
    bool hotplug = false;
    bool changed = false;
    QStringList opened;  // the paths of every open, in order
    std::vector<std::shared_ptr<EmulatedController>> controllers;
    // Removed controllers stay alive while the device layer may still hold their pipes.
    std::vector<std::shared_ptr<EmulatedController>> removed;
};

// Gives g_usbDevices a fake backend and its ids for the life of the object, and
// puts the program's backend back afterwards.
class FakeUsbScope
{
public:
    FakeUsbScope();
    ~FakeUsbScope();
    FakeUsbScope(const FakeUsbScope&) = delete;
    FakeUsbScope& operator=(const FakeUsbScope&) = delete;

    FakeUsbBackend& backend;
};

// The bytes of a message written as numbers.
QByteArray UsbBytes(std::initializer_list<int> values);

// A " Data " page for tests that reads back the settings it holds: DMX on a Norvik-1
// unless the test changes them.
class FixedControllerPage : public ControllerPanelLink
{
public:
    FixedControllerPage();
    ControllerSettings ReadSettings() override { return settings; }
    void RebuildRgbOrderList() override {}

    ControllerSettings settings;
};
