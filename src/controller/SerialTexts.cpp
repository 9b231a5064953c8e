/*
 * Turns the results of serial transfers into the texts for the user, and opens the chosen port
 * with a message when that fails. Texts go through one lookup by language, section and key, each
 * with a built-in text passed along. The frame send and the program update share the texts for
 * success, a failed connection and a failed send, so a change to one of those shows in both.
 */
#include "controller/SerialTexts.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "controller/SerialLine.h"

QString SerialText(const QString& section, const QString& key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguage, section, key, builtin);
}

QString SerialMessageText(const char* key, const QString& builtin)
{
    return SerialText(QStringLiteral("Message"), QString::fromLatin1(key), builtin);
}

// True leaves the line open. On false a message has already been put up, so callers need not add
// their own.
bool OpenChosenSerialPort(SerialLine& line, QWidget* parent)
{
    // The ports are listed anew on each call, so a device plugged in since the last attempt is
    // found.
    const QString name = SerialPortToOpen(theApp.m_serialPort, AvailableSerialPorts());
    // The name is empty when a Windows name is stored and no port is present, and also when the
    // stored name itself is empty.
    if (name.isEmpty()) {
        MessageBox(SerialMessageText("NoAvailableCom", QStringLiteral("没有可用的串口!")), QString(), PromptButtons::Ok,
                   PromptIcon::None, parent);
        return false;
    }
    if (line.Open(name))
        return true;
    // Names the port that was tried, which can differ from the stored one: with "COM1" stored and
    // "ttyS0" first in the list, the message says "ttyS0".
    MessageBox(LookupFormat(TextRule::ByLanguage, QStringLiteral("Message"), QStringLiteral("OpenComFailure"),
                            QStringLiteral("打开%s失败!"), {name}),
               QString(), PromptButtons::Ok, PromptIcon::None, parent);
    return false;
}

namespace {

// The ends that the send and the update share.
QString SentText()
{
    return SerialMessageText("DataSendSuccessful", QStringLiteral("数据发送成功!"));
}

QString ConnectionFailureText()
{
    return SerialMessageText("ConnectionFailure", QStringLiteral("建立连接失败，请检查线路是否正常!"));
}

QString SendFailureText()
{
    return SerialMessageText("DataSendFailure", QStringLiteral("数据发送失败!"));
}

}  // namespace

// Each status has its own case and there is no default, so a compiler can warn when a new status
// is left out.
QString SerialSendMessage(SerialSendStatus status)
{
    switch (status) {
    case SerialSendStatus::Sent:
        return SentText();
    case SerialSendStatus::StartNotPositive:
    // The three number checks share one text; callers tell the fields apart by the status.
    case SerialSendStatus::EndNotPositive:
    case SerialSendStatus::LampCountNotPositive:
        return SerialMessageText("IntGreaterThan0", QStringLiteral("请输入一个大于0的整数!"));
    // Also the answer when the start lies past the last frame, because the check cuts the end
    // first: start 8, end 10 and 5 frames compare 8 with 5.
    case SerialSendStatus::RangeError:
        return SerialMessageText("SatrtFrameLessEndFrame", QStringLiteral("起始帧小于结束帧,请重新选择!"));
    case SerialSendStatus::NoWiring:
        return SerialMessageText("DefineLineFirst", QStringLiteral("请先定义LED线路!"));
    case SerialSendStatus::TooMuchData:
        return SerialMessageText("TooMuchData", QStringLiteral("数据量太大!"));
    case SerialSendStatus::ConnectionFailure:
        return ConnectionFailureText();
    case SerialSendStatus::SendFailure:
        return SendFailureText();
    }
    // Reached only by a value outside the enum.
    return QString();
}

// The caller supplies openFailed ready made; it is returned unchanged for OpenFailed and ignored
// for the other results.
QString ProgramUpdateMessage(ProgramUpdateStatus status, const QString& openFailed)
{
    switch (status) {
    case ProgramUpdateStatus::Sent:
        return SentText();
    case ProgramUpdateStatus::OpenFailed:
        return openFailed;
    case ProgramUpdateStatus::TooShort:
        // The 4096 is fixed wording in the built-in text, not a value filled in from the check.
        return SerialMessageText("ProgramFileTooShort", QStringLiteral("程序文件不足4096字节!"));
    case ProgramUpdateStatus::ConnectionFailure:
        return ConnectionFailureText();
    case ProgramUpdateStatus::SendFailure:
        return SendFailureText();
    }
    return QString();
}
