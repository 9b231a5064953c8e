#pragma once
// Fills texts from language files that stand for printf formats. Only the
// conversions that the built-in default has (in order, by kind: integer, string,
// floating) are replaced; any other '%' is shown literally, so a language file can
// never make the program read arguments it was not given.
#include <QString>
#include <initializer_list>
#include <variant>

using FormatArg = std::variant<long long, double, QString>;

QString SafeFormat(const QString& format, const QString& builtinDefault,
                   std::initializer_list<FormatArg> args);

// Formats a built-in (trusted) format: the format is its own default.
QString FormatBuiltin(const QString& format, std::initializer_list<FormatArg> args);
