#include "controller/SerialTexts.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "controller/SerialLine.h"

QString SerialMessageText(const char* key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguage, QStringLiteral("Message"), QString::fromLatin1(key), builtin);
}

bool OpenChosenSerialPort(SerialLine& line, QWidget* parent)
{
    const QString name = SerialPortToOpen(theApp.m_serialPort, AvailableSerialPorts());
    if (name.isEmpty()) {
        MessageBox(SerialMessageText("NoAvailableCom", QStringLiteral("没有可用的串口!")), QString(), PromptButtons::Ok,
                   PromptIcon::None, parent);
        return false;
    }
    if (line.Open(name))
        return true;
    MessageBox(LookupFormat(TextRule::ByLanguage, QStringLiteral("Message"), QStringLiteral("OpenComFailure"),
                            QStringLiteral("打开%s失败!"), {name}),
               QString(), PromptButtons::Ok, PromptIcon::None, parent);
    return false;
}

QString SerialSendMessage(SerialSendStatus status)
{
    switch (status) {
    case SerialSendStatus::Sent:
        return SerialMessageText("DataSendSuccessful", QStringLiteral("数据发送成功!"));
    case SerialSendStatus::StartNotPositive:
    case SerialSendStatus::EndNotPositive:
    case SerialSendStatus::LampCountNotPositive:
        return SerialMessageText("IntGreaterThan0", QStringLiteral("请输入一个大于0的整数!"));
    case SerialSendStatus::RangeError:
        return SerialMessageText("SatrtFrameLessEndFrame", QStringLiteral("起始帧小于结束帧,请重新选择!"));
    case SerialSendStatus::NoWiring:
        return SerialMessageText("DefineLineFirst", QStringLiteral("请先定义LED线路!"));
    case SerialSendStatus::TooMuchData:
        return SerialMessageText("TooMuchData", QStringLiteral("数据量太大!"));
    case SerialSendStatus::ConnectionFailure:
        return SerialMessageText("ConnectionFailure", QStringLiteral("建立连接失败，请检查线路是否正常!"));
    case SerialSendStatus::SendFailure:
        return SerialMessageText("DataSendFailure", QStringLiteral("数据发送失败!"));
    }
    return QString();
}

QString ProgramUpdateMessage(ProgramUpdateStatus status, const QString& openFailed)
{
    switch (status) {
    case ProgramUpdateStatus::Sent:
        return SerialMessageText("DataSendSuccessful", QStringLiteral("数据发送成功!"));
    case ProgramUpdateStatus::OpenFailed:
        return openFailed;
    case ProgramUpdateStatus::TooShort:
        return SerialMessageText("ProgramFileTooShort", QStringLiteral("程序文件不足4096字节!"));
    case ProgramUpdateStatus::ConnectionFailure:
        return SerialMessageText("ConnectionFailure", QStringLiteral("建立连接失败，请检查线路是否正常!"));
    case ProgramUpdateStatus::SendFailure:
        return SerialMessageText("DataSendFailure", QStringLiteral("数据发送失败!"));
    }
    return QString();
}
