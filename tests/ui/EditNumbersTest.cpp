/*
 * Checks IntFrom on a line edit through a table of texts: a whole number with an optional sign is
 * read, anything else gives nullopt.
 */
#include "ui/widgets/EditNumbers.h"
#include "support/AppFixture.h"

#include <QLineEdit>

namespace {

class EditNumbersTest : public AppFixture {};

TEST_F(EditNumbersTest, WholeNumbersOnlyWithSpacesAroundThemIgnored)
{
    const struct
    {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"42", 42},          {" 7 ", 7},           {"-3", -3},       {"+5", 5},
        {"", std::nullopt},  {"1 2", std::nullopt}, {"x1", std::nullopt},
        {"2.5", std::nullopt}, {"99999999999", std::nullopt},  // beyond int
    };
    QLineEdit edit;
    for (const auto& c : cases) {
        edit.setText(QString::fromUtf8(c.text));
        // The quoted text in the failure message tells which row of the loop went wrong.
        EXPECT_EQ(IntFrom(&edit), c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
