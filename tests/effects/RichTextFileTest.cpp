/*
 * Writes each case's bytes to a temporary file, reads it as rich text and checks the result code.
 * The text must arrive on success, and the caller's string must stay as it was on refusal.
 */
#include "effects/text/RichTextFile.h"
#include "support/CaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FileCase
{
    const char* name;
    QByteArray bytes;
    RichTextRead expected;
};

class RichTextFileTest : public ::testing::TestWithParam<FileCase>
{};

}  // namespace

TEST_P(RichTextFileTest, ReadsOnlyRichText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();
    // A known value, so that a refused read that still writes to the string is noticed.
    QString html = QStringLiteral("before");
    EXPECT_EQ(ReadRichTextFile(path, html), GetParam().expected);
    if (GetParam().expected == RichTextRead::Ok)
        EXPECT_EQ(html, QString::fromUtf8(GetParam().bytes));
    else
        EXPECT_EQ(html, QStringLiteral("before"));
}

// The binary case gives its length because its zero bytes would end the literal early. It holds a
// tag, so markup alone isn't enough. The bytes FF and FE never occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextFileTest,
    ::testing::Values(FileCase{"Html", "<html><body><b>中文</b> text</body></html>", RichTextRead::Ok},
                      FileCase{"PlainText", "just words, no markup", RichTextRead::NotRichText},
                      FileCase{"Binary", QByteArray("\x89PNG\r\n\x1a\n\0\0<b>", 13), RichTextRead::NotRichText},
                      FileCase{"NotUtf8", "<b>\xff\xfe</b>", RichTextRead::NotRichText},
                      FileCase{"TooLarge", "<b>" + QByteArray(kRichTextFileLimit, 'a') + "</b>", RichTextRead::TooLarge},
                      FileCase{"Empty", "", RichTextRead::NotRichText}),
    CaseName());

TEST(RichTextFile, AMissingFileIsUnreadable)
{
    QString html;
    EXPECT_EQ(ReadRichTextFile(QStringLiteral("/nonexistent/file.html"), html), RichTextRead::Unreadable);
}
