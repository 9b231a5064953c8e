/*
 * Wraps a QSerialPort as a blocking line for exchanges of one packet and one answer, and picks the
 * name of the port to open. Open either sets the line up fully or leaves it closed. Write drops
 * old input first, so that the Read after it sees the answer to that write. After waiting, both
 * look at the port's error and close a lost device, so IsOpen tells callers when to give up.
 */
#include "controller/SerialLine.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

QStringList AvailableSerialPorts()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    // This is plain string order, so "ttyUSB10" comes before "ttyUSB2". It also decides which port
    // SerialPortToOpen falls back to.
    std::sort(names.begin(), names.end());
    return names;
}

QString SerialPortToOpen(const QString& stored, const QStringList& available)
{
    // The whole name must match, in any letter case: "com3" does, "COM" and "ttyS0" do not.
    static const QRegularExpression windowsName(QStringLiteral("^COM[0-9]+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (!windowsName.match(stored).hasMatch())
        return stored;
    return available.isEmpty() ? QString() : available.front();
}

SerialLine::SerialLine() = default;

SerialLine::~SerialLine()
{
    Close();
}

bool SerialLine::Open(const QString& name)
{
    // Closing comes before the name check, so a call with an empty name also ends an earlier
    // connection.
    Close();
    if (name.isEmpty())
        return false;
    m_port.setPortName(name);
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    const bool set = m_port.setBaudRate(QSerialPort::Baud57600) && m_port.setDataBits(QSerialPort::Data8) &&
                     m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::TwoStop) &&
                     m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        m_port.close();
        return false;
    }
    // Drops bytes that arrived before the line settings were in place.
    m_port.clear(QSerialPort::AllDirections);
    return true;
}

void SerialLine::Close()
{
    if (m_port.isOpen())
        m_port.close();
}

bool SerialLine::IsOpen() const
{
    return m_port.isOpen();
}

void SerialLine::CloseOnLostDevice()
{
    // Other errors, such as a timeout, leave the port open so that the packet can be sent again.
    if (m_port.error() == QSerialPort::ResourceError || m_port.error() == QSerialPort::DeviceNotFoundError ||
        m_port.error() == QSerialPort::PermissionError)
        m_port.close();
}

bool SerialLine::Write(const QByteArray& bytes, int timeoutMs)
{
    if (!m_port.isOpen())
        return false;
    // The error looked at after the write must come from this write, not from an earlier call.
    m_port.clearError();
    // A late answer to the previous packet would otherwise be taken as the answer to this one.
    m_port.clear(QSerialPort::Input);
    const qint64 queued = m_port.write(bytes);
    bool written = queued == bytes.size();
    // The write may only have queued the bytes. After a timeout the result is false, though the
    // queued bytes can still go out later.
    if (written && m_port.bytesToWrite() > 0)
        written = m_port.waitForBytesWritten(timeoutMs);
    CloseOnLostDevice();
    return written && m_port.isOpen();
}

QByteArray SerialLine::Read(qsizetype maxBytes, int timeoutMs)
{
    if (!m_port.isOpen() || maxBytes <= 0)
        return QByteArray();
    // Waits for the first bytes only; bytes already there are taken without a wait.
    if (m_port.bytesAvailable() == 0)
        m_port.waitForReadyRead(timeoutMs);
    CloseOnLostDevice();
    const qint64 waiting = m_port.bytesAvailable();
    // More bytes than asked for are not an answer; the next write drops them.
    if (waiting < 1 || waiting > maxBytes)
        return QByteArray();
    return m_port.read(maxBytes);
}

bool SerialLine::WaitForWritten(int timeoutMs)
{
    if (!m_port.isOpen())
        return false;
    // An empty queue counts as written, and skipping the wait avoids a needless timeout.
    if (m_port.bytesToWrite() == 0)
        return true;
    const bool done = m_port.waitForBytesWritten(timeoutMs);
    CloseOnLostDevice();
    return done;
}
