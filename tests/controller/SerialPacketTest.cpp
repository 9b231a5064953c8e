// The packet builder shared by the frame send and the program update.
#include "controller/ProgramUpdate.h"
#include "controller/SerialPacket.h"
#include "controller/SerialSend.h"
#include "controller/SerialTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SerialPacket, UpdateStartIsTheFixedPacket)
{
    EXPECT_EQ(ProgramUpdateStart(), Hex("50 50 0B A1 40 00 0A 08 00 00 10 0E 01"));
}

TEST(SerialPacket, UpdateDataPacketCarriesSixtyFourBytesAndNoPad)
{
    QByteArray program(kProgramBytes, '\0');
    for (int i = 0; i < kProgramBytes; ++i)
        program[i] = char(i & 0xFF);
    const QByteArray first = ProgramUpdatePacket(program, 1);
    ASSERT_EQ(first.size(), 72);
    EXPECT_EQ(first.left(6), Hex("50 50 46 A6 01 00"));
    EXPECT_EQ(first.mid(6, 64), program.left(64));
    EXPECT_EQ(first.right(2), Hex("CD 08"));
    const QByteArray last = ProgramUpdatePacket(program, 64);
    EXPECT_EQ(last.left(6), Hex("50 50 46 A6 40 00"));
    EXPECT_EQ(last.mid(6, 64), program.mid(4032, 64));
    EXPECT_EQ(last.right(2), Hex("0C 39"));
}

TEST(SerialPacket, SendStartCountsPacketsAndBytes)
{
    SerialSendRequest request;
    request.lampModel = 1;
    request.lampCount = 22;
    EXPECT_EQ(SerialSendStart(request, 66), Hex("50 50 0B A1 02 00 01 16 00 43 00 08 01"));
    // 21 lamps of one frame: one packet, bytes 9-10 are 63.
    request.lampModel = 0;
    request.lampCount = 21;
    const QByteArray one = SerialSendStart(request, 63);
    EXPECT_EQ(one.mid(4, 2), Hex("01 00"));
    EXPECT_EQ(one.mid(9, 2), Hex("3F 00"));
    // The lamp count and the byte total keep their low 16 bits.
    request.lampCount = 0x12345;
    EXPECT_EQ(SerialSendStart(request, 31689).mid(7, 4), Hex("45 23 BF 7D"));
}

TEST(SerialPacket, SendDataPacketsArePaddedButTheLast)
{
    const QByteArray data(66, char(1));
    const QByteArray first = SerialSendPacket(data, 1);
    ASSERT_EQ(first.size(), 72);
    EXPECT_EQ(first.left(6), Hex("50 50 46 A6 01 00"));
    EXPECT_EQ(first.at(69), '\0');
    const QByteArray last = SerialSendPacket(data, 2);
    EXPECT_EQ(last, Hex("50 50 09 A6 02 00 01 01 01 B4 00"));
    // A last packet of 63 bytes is 71 bytes long.
    EXPECT_EQ(SerialSendPacket(QByteArray(63, char(2)), 1).size(), 71);
}

}  // namespace
