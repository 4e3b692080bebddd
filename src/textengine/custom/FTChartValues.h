#pragma once
// Text forms of the values in chart data. Writing gives one form; reading is tolerant, since
// chart data comes from files: other spellings of Booleans, colours and numbers are read too,
// and a text that does not convert gives false, black or 0.
#include "platform/Color.h"

#include <QString>

namespace FTChartValues {

// "True" or "False".
QString fromBoolean(bool value);
// "true", "false" in any case, or a number (true when not 0); anything else is false.
bool toBoolean(const QString& text);
// "&h00RRGGBB" in upper-case hexadecimal.
QString fromColor(const Color& value);
// "&hRRGGBB" or "&hAARRGGBB" (the alpha byte ignored), "#RRGGBB", "0xRRGGBB", three numbers
// "r g b" or "r,g,b" (clamped to 0-255), or a decimal number holding 0xRRGGBB; else black.
Color toColor(const QString& text);
// Decimal digits.
QString fromInteger(int value);
// The leading number of the text, fraction dropped and saturated; 0 when none.
int toInteger(const QString& text);
// The shortest C-locale text that reads back exactly.
QString fromReal(double value);
// The leading number of the text; 0 when none.
double toReal(const QString& text);

} // namespace FTChartValues
