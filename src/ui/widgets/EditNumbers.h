#pragma once
// Numbers typed into line edits.
#include <optional>

class QLineEdit;

// The whole number the edit holds, spaces around it ignored; nothing for any other text.
std::optional<int> IntFrom(const QLineEdit* edit);
