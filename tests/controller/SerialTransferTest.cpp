// The frame send and the program update against a simulated controller on the far
// end of a pseudo-terminal: the packets on the wire byte for byte, the answers, the
// resends, the time-outs and a line that goes away.
#include "controller/ProgramUpdate.h"
#include "controller/SerialLine.h"
#include "controller/SerialSend.h"
#include "controller/SerialTestSupport.h"
#include "controller/SimulatedController.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"

#include <QFile>
#include <termios.h>

namespace {

// A small animation: one frame of 2 x 11 cells, every cell red 1, green 2, blue 3.
// It takes a Start packet and two Data packets.
const QByteArray kStart = Hex("50 50 0B A1 02 00 01 16 00 43 00 08 01");
// The 66 colour bytes of the 22 cells are split over two packets: 21 whole cells (63 bytes) and a
// zero byte here, the last cell in d2. The third byte of a packet is a length that counts itself,
// so 0x46 = 70 belongs to a packet of 72 bytes, the two leading 50s included.
const QByteArray kData1 = Hex("50 50 46 A6 01 00") + Hex("01 02 03").repeated(21) + Hex("00 6B 01");
// The last two bytes are a sum, low byte first, over the bytes from the length on: 09 + A6 + 02 +
// 00 + 01 + 02 + 03 = 0x00B7. Whoever changes a payload byte or the length must work out the sum
// again.
const QByteArray kData2 = Hex("50 50 09 A6 02 00 01 02 03 B7 00");
const std::map<std::string, QByteArray> kSendPackets = {{"start", kStart}, {"d1", kData1}, {"d2", kData2}};

// Holds both ends of the line: m_controller plays the far end, m_line is the port the send writes
// to. A test first sets m_timing, m_request and m_wiring as it needs them, then calls
// StartController and Send, and reads the outcome from Wire and m_host. m_controller is declared
// before m_line, so the line is destroyed first and the controller's thread is joined after that.
class SerialTransferTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_controller.IsValid());
        m_frames.AddTail(FilledFrame(2, 11, 0x030201));
        // The source points at the members, so wiring that a test adds after SetUp still reaches
        // the send.
        m_source = SerialSendSource{&m_frames, &m_wiring, 2, 11};
        m_request.lampModel = 1;
        m_request.lampCount = 22;
    }
    void StartController(SimulatedController::Script script = SimulatedController::Script())
    {
        m_controller.Start(std::move(script));
        // A failed assertion here only leaves this helper; the test that called it runs on and
        // fails at its own checks.
        ASSERT_TRUE(m_line.Open(m_controller.PortPath()));
    }
    SerialSendStatus Send()
    {
        // The exchange is built anew for each call and takes m_timing as it is now, so a test has
        // to change the waits before it calls Send.
        SerialExchange exchange(m_line, m_host, m_timing);
        return RunSerialSend(m_request, m_source, exchange, m_host);
    }
    // The controller records a packet before it answers it, so a packet whose acknowledgement has
    // come back is already in this list.
    std::string Wire() const { return PacketSequence(m_controller.Packets(), kSendPackets); }

    SimulatedController m_controller;
    SerialLine m_line;
    RecordingTransferHost m_host;
    FrameList m_frames;
    LinePointList m_wiring;
    SerialSendSource m_source;
    SerialSendRequest m_request;
    // Tests where the controller stays silent use the real waits.
    SerialTiming m_timing = PatientTiming();
};

TEST_F(SerialTransferTest, OpensTheLineAt57600EightDataBitsTwoStopBitsNoParity)
{
    StartController();
    unsigned speed = 0, cflag = 0;
    ASSERT_TRUE(m_controller.LineSettings(speed, cflag));
    EXPECT_EQ(speed, unsigned(B57600));
    // CSIZE is a mask over several bits, so the field is compared as a whole, while CSTOPB and
    // PARENB are single flags.
    EXPECT_EQ(cflag & CSIZE, unsigned(CS8));
    EXPECT_TRUE(cflag & CSTOPB);
    EXPECT_FALSE(cflag & PARENB);
}

TEST_F(SerialTransferTest, EveryPacketAcknowledgedSendsEachOnceWithProgress)
{
    StartController();
    EXPECT_EQ(Send(), SerialSendStatus::Sent);
    EXPECT_EQ(Wire(), "start d1 d2");
    EXPECT_TRUE(m_controller.Stray().isEmpty());
    // 30 ms after the Start packet, 50 ms after each Data packet.
    EXPECT_EQ(m_host.pauses, (QList<int>{30, 50, 50}));
    // The animation has one frame, and both of its Data packets report the same step, 50.
    EXPECT_EQ(m_host.progress, (QList<int>{50, 50, 0}));
    EXPECT_EQ(m_host.pumps, 1);
    // The last 0 is the end of the progress: the bar goes.
    EXPECT_EQ(m_host.ends, 1);
}

// One row of the answer table. script is a function that makes the script, called only when the
// case runs; wire is written in the notation of PacketSequence.
struct TransferCase
{
    std::string name;
    SerialScreenType screen;
    std::function<SimulatedController::Script()> script;
    SerialSendStatus status;
    std::string wire;
    bool silent = false;  // answers are missing on purpose: the real waits
};

// WithParamInterface only adds GetParam; the fixture is a ::testing::Test already, and
// TestWithParam would bring in a second one.
class SerialAnswerTest : public SerialTransferTest, public ::testing::WithParamInterface<TransferCase>
{
};

TEST_P(SerialAnswerTest, SendsAndResendsAsTheAnswersSay)
{
    const TransferCase& c = GetParam();
    if (c.screen == SerialScreenType::Irregular) {
        // 22 lamps on the grid: the same data as the whole grid.
        for (int i = 0; i < 22; ++i) {
            auto p = std::make_unique<LinePoint>();
            // The lamps run row by row: lamp 10 is column 10 of row 0, lamp 11 column 0 of row 1,
            // lamp 21 the last cell.
            p->m_index = i;
            p->m_col = i % 11;
            p->m_row = i / 11;
            m_wiring.AddTail(std::move(p));
        }
    }
    m_request.screenType = c.screen;
    // With the patient wait of 1000 ms, a packet that goes out 101 times without an answer could
    // hold the test for more than a minute and a half.
    if (c.silent)
        m_timing = SerialTiming();
    StartController(c.script());
    EXPECT_EQ(Send(), c.status);
    EXPECT_EQ(Wire(), c.wire);
}

// Takes hex text, so "55" is the one byte 'U' and "FE" the one byte 0xFE. AnswerFrom differs: it
// sends the characters of its argument as they stand, so "X" is the byte 0x58.
ControllerAnswer Answer(const char* hex)
{
    ControllerAnswer a;
    a.bytes = Hex(hex);
    return a;
}

// The script index counts packets as they arrive, repeats included: DropOnce(1) ignores the first
// d1, and its repeat has index 2 and is acknowledged, which gives d1*2. A Start packet goes out at
// most 101 times, once and 100 repeats, and then ends as ConnectionFailure; a Data packet goes out
// 51 times and ends as SendFailure. After a hang-up nothing is repeated. On the irregular screen a
// wrong or lost answer to d1 is accepted, yet d2, the last packet, still fails on a wrong one.
const TransferCase kTransferCases[] = {
    {"acknowledgement lost once", SerialScreenType::Rectangular, [] { return DropOnce(1); },
     SerialSendStatus::Sent, "start d1*2 d2"},
    {"start acknowledgement lost once", SerialScreenType::Rectangular, [] { return DropOnce(0); },
     SerialSendStatus::Sent, "start*2 d1 d2"},
    {"controller asks for a packet again", SerialScreenType::Rectangular,
     [] {
         // Index 1 is the first d1. Its repeat arrives as index 2 and is acknowledged, so d1 is
         // seen twice.
         return SimulatedController::Script(
             [](int i, const QByteArray&) { return i == 1 ? Answer("FE") : Answer("55"); });
     },
     SerialSendStatus::Sent, "start d1*2 d2"},
    {"start never acknowledged", SerialScreenType::Rectangular, [] { return SilentFrom(0); },
     SerialSendStatus::ConnectionFailure, "start*101", true},
    {"data never acknowledged", SerialScreenType::Rectangular, [] { return SilentFrom(1); },
     SerialSendStatus::SendFailure, "start d1*51", true},
    {"wrong answer to data", SerialScreenType::Rectangular, [] { return AnswerFrom(1, "X"); },
     SerialSendStatus::SendFailure, "start d1*51"},
    {"wrong answer to start", SerialScreenType::Rectangular, [] { return AnswerFrom(0, "X"); },
     SerialSendStatus::ConnectionFailure, "start*101"},
    {"two bytes are no answer", SerialScreenType::Rectangular, [] { return AnswerFrom(2, "UU"); },
     SerialSendStatus::SendFailure, "start d1 d2*51"},
    {"irregular takes any answer but a resend", SerialScreenType::Irregular, [] { return AnswerFrom(1, "X"); },
     SerialSendStatus::SendFailure, "start d1 d2*51"},
    {"irregular resends on request", SerialScreenType::Irregular,
     [] {
         // Indices 1 and 2 are d1 and its first repeat; the third d1 arrives as index 3 and is
         // acknowledged.
         return SimulatedController::Script(
             [](int i, const QByteArray&) { return i == 1 || i == 2 ? Answer("FE") : Answer("55"); });
     },
     SerialSendStatus::Sent, "start d1*3 d2"},
    {"irregular takes a lost answer", SerialScreenType::Irregular, [] { return DropOnce(1); },
     SerialSendStatus::Sent, "start d1 d2"},
    {"port closed mid-transfer", SerialScreenType::Rectangular, [] { return HangUpAt(1); },
     SerialSendStatus::SendFailure, "start d1"},
    {"port closed before the start", SerialScreenType::Rectangular, [] { return HangUpAt(0); },
     SerialSendStatus::ConnectionFailure, "start"},
};

INSTANTIATE_TEST_SUITE_P(Answers, SerialAnswerTest, ::testing::ValuesIn(kTransferCases), NameOfCase());

TEST_F(SerialTransferTest, AcknowledgementTooLateResendsThePacket)
{
    // The delay of 150 ms has to outlast the port wait, which the patient 1000 ms would not allow.
    m_timing = SerialTiming();
    StartController([](int i, const QByteArray&) {
        ControllerAnswer a;
        a.delayMs = i == 1 ? 150 : 0;
        return a;
    });
    EXPECT_EQ(Send(), SerialSendStatus::Sent);
    // How often the packet goes again while the answer is late depends on the timing.
    const QList<QByteArray> packets = m_controller.Packets();
    // The shortest possible run is start, d1, d1, d2.
    ASSERT_GE(packets.size(), 4);
    EXPECT_EQ(packets.front(), kStart);
    EXPECT_EQ(packets.back(), kData2);
    EXPECT_GE(packets.count(kData1), 2);
    // Taking away the first and the last packet must leave nothing but copies of d1.
    EXPECT_EQ(packets.count(kData1), packets.size() - 2);
}

TEST_F(SerialTransferTest, FailedDataPacketPutsProgressBack)
{
    m_timing = SerialTiming();
    StartController(SilentFrom(1));
    EXPECT_EQ(Send(), SerialSendStatus::SendFailure);
    // No Data packet was acknowledged, so no step was reported before the final 0.
    EXPECT_EQ(m_host.progress, (QList<int>{0}));
    EXPECT_EQ(m_host.ends, 1);
}

TEST_F(SerialTransferTest, LineLostMidTransferIsClosed)
{
    StartController(HangUpAt(1));
    EXPECT_EQ(Send(), SerialSendStatus::SendFailure);
    EXPECT_FALSE(m_line.IsOpen());
}

TEST_F(SerialTransferTest, PortThatDoesNotExistDoesNotOpen)
{
    EXPECT_FALSE(m_line.Open(QStringLiteral("/dev/quorvel-no-such-port")));
    EXPECT_FALSE(m_line.Open(QString()));
    EXPECT_FALSE(m_line.IsOpen());
    // The exchange works on a line that was never opened, and the controller was never started:
    // the send has to fail by itself instead of waiting for answers.
    SerialExchange exchange(m_line, m_host);
    EXPECT_EQ(RunSerialSend(m_request, m_source, exchange, m_host), SerialSendStatus::ConnectionFailure);
}

// A program file of 5000 bytes, byte i holding i mod 256.
class ProgramTransferTest : public SerialTransferTest
{
protected:
    void SetUp() override
    {
        SerialTransferTest::SetUp();
        // 5000 is more than the 4096 bytes that are sent, so the test also shows that the rest of
        // the file is left out.
        for (int i = 0; i < 5000; ++i)
            m_program.append(char(i & 0xFF));
        m_path = WriteAppFile(QStringLiteral("program.bin"), m_program);
    }
    // The counterpart of Send for program files, with the same line, host and waits.
    ProgramUpdateStatus Update(const QString& path)
    {
        SerialExchange exchange(m_line, m_host, m_timing);
        return RunProgramUpdate(path, exchange, m_host);
    }

    QByteArray m_program;
    QString m_path;
};

TEST_F(ProgramTransferTest, SendsTheFirst4096BytesInSixtyFourPackets)
{
    StartController();
    EXPECT_EQ(Update(m_path), ProgramUpdateStatus::Sent);
    const QList<QByteArray> packets = m_controller.Packets();
    // One Start packet and 4096 / 64 = 64 Data packets.
    ASSERT_EQ(packets.size(), 65);
    // Read low byte first, 40 00 is 64 and 00 10 is 4096, the numbers of packets and bytes that
    // follow. The sum is 0x010E.
    EXPECT_EQ(packets[0], Hex("50 50 0B A1 40 00 0A 08 00 00 10 0E 01"));
    // The bytes 0 to 63 add up to 2016; with 46 + A6 + 01 = 237 that makes 2253 = 0x08CD, sent as
    // CD 08.
    EXPECT_EQ(packets[1], Hex("50 50 46 A6 01 00") + m_program.left(64) + Hex("CD 08"));
    QByteArray sent;
    for (int k = 1; k <= 64; ++k) {
        ASSERT_EQ(packets[k].size(), 72) << k;
        // Data packets are numbered from 1, low byte first, so the number equals the index in the
        // list, where the Start packet has index 0.
        EXPECT_EQ(uint8_t(packets[k][4]) | uint8_t(packets[k][5]) << 8, k);
        sent += packets[k].mid(6, 64);
    }
    EXPECT_EQ(sent, m_program.left(4096));
    // The last packet holds the values 192 to 255, which add up to 14304; with 46 + A6 + 40 = 300
    // that makes 14604 = 0x390C.
    EXPECT_EQ(packets[64].right(2), Hex("0C 39"));
    ASSERT_EQ(m_host.progress.size(), 65);
    // The steps run up to 50 over 64 packets: after the 32nd, 32 * 50 / 64 = 25. The 65th entry is
    // the closing 0.
    EXPECT_EQ(m_host.progress[31], 25);
    EXPECT_EQ(m_host.progress[63], 50);
    EXPECT_EQ(m_host.progress.back(), 0);
    EXPECT_EQ(m_host.ends, 1);
}

TEST_F(ProgramTransferTest, LostAcknowledgementResendsThePacket)
{
    StartController(DropOnce(5));
    EXPECT_EQ(Update(m_path), ProgramUpdateStatus::Sent);
    const QList<QByteArray> packets = m_controller.Packets();
    // Index 5 is the fifth Data packet. It goes out again as index 6, which makes 65 + 1 packets.
    ASSERT_EQ(packets.size(), 66);
    EXPECT_EQ(packets[5], packets[6]);
}

TEST_F(ProgramTransferTest, UnansweredStartIsAConnectionFailure)
{
    m_timing = SerialTiming();
    StartController(SilentFrom(0));
    EXPECT_EQ(Update(m_path), ProgramUpdateStatus::ConnectionFailure);
    EXPECT_EQ(m_controller.Packets().size(), 101);
}

TEST_F(ProgramTransferTest, RefusedPacketIsASendFailure)
{
    StartController(AnswerFrom(3, "FE"));
    EXPECT_EQ(Update(m_path), ProgramUpdateStatus::SendFailure);
    // Indices 0 to 2 are acknowledged (the Start and two Data packets); the third Data packet then
    // goes out 51 times.
    EXPECT_EQ(m_controller.Packets().size(), 3 + 51);
    EXPECT_EQ(m_host.progress.back(), 0);
    EXPECT_EQ(m_host.ends, 1);
}

struct ProgramFileCase
{
    std::string name;
    int bytes;  // -1: no file
    ProgramUpdateStatus status;
};

class ProgramFileTest : public ProgramTransferTest, public ::testing::WithParamInterface<ProgramFileCase>
{
};

// The controller is running and would record a Start packet, so an empty list shows that the file
// is checked before anything is sent.
TEST_P(ProgramFileTest, FileThatCannotBeSentSendsNothing)
{
    StartController();
    const ProgramFileCase& c = GetParam();
    // m_program.left(4095) lies one byte below the 4096 that an update needs.
    const QString path = c.bytes < 0 ? AppFile(QStringLiteral("missing.bin"))
                                     : WriteAppFile(QStringLiteral("short.bin"), m_program.left(c.bytes));
    EXPECT_EQ(Update(path), c.status);
    EXPECT_TRUE(m_controller.Packets().isEmpty());
}

const ProgramFileCase kProgramFiles[] = {
    {"empty file", 0, ProgramUpdateStatus::TooShort},
    {"one byte short", 4095, ProgramUpdateStatus::TooShort},
    {"missing file", -1, ProgramUpdateStatus::OpenFailed},
};

INSTANTIATE_TEST_SUITE_P(Files, ProgramFileTest, ::testing::ValuesIn(kProgramFiles), NameOfCase());

TEST_F(ProgramTransferTest, FolderIsNoProgramFile)
{
    StartController();
    EXPECT_EQ(Update(m_appDir.path()), ProgramUpdateStatus::OpenFailed);
    EXPECT_TRUE(m_controller.Packets().isEmpty());
}

// A COM name in either case is replaced by the first port of the list, or by an empty name when
// the list is empty; other names, the empty one included, come back unchanged.
TEST(SerialPortName, WindowsNamesFallBackToTheFirstPort)
{
    const QStringList ports{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")};
    EXPECT_EQ(SerialPortToOpen(QStringLiteral("COM1"), ports), QStringLiteral("ttyS0"));
    EXPECT_EQ(SerialPortToOpen(QStringLiteral("com7"), ports), QStringLiteral("ttyS0"));
    EXPECT_EQ(SerialPortToOpen(QStringLiteral("COM1"), QStringList()), QString());
    EXPECT_EQ(SerialPortToOpen(QStringLiteral("ttyUSB0"), ports), QStringLiteral("ttyUSB0"));
    // A name of this system that is not plugged in stays, so opening it fails.
    EXPECT_EQ(SerialPortToOpen(QStringLiteral("ttyUSB5"), ports), QStringLiteral("ttyUSB5"));
    EXPECT_EQ(SerialPortToOpen(QString(), ports), QString());
}

}  // namespace
