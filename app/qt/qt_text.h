// Texts between the toolkit interface and Qt: UTF-8 constants and UTF-16 box texts as QStrings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quorrel::app {

inline QString qText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Texts cross the toolkit interface with CR LF line breaks; Qt's widgets break lines with a bare
// LF. Every CR LF pair becomes LF.
inline QString withLfLineBreaks(std::u16string_view crLfText) {
    QString text(reinterpret_cast<const QChar*>(crLfText.data()),
                 static_cast<qsizetype>(crLfText.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Every LF that no CR precedes becomes CR LF.
inline std::u16string withCrLfLineBreaks(const QString& lfText) {
    std::u16string text;
    text.reserve(static_cast<std::size_t>(lfText.size()));
    char16_t previous = 0;
    for (const QChar c : lfText) {
        if (c == u'\n' && previous != u'\r') {
            text.push_back(u'\r');
        }
        previous = c.unicode();
        text.push_back(previous);
    }
    return text;
}

}  // namespace quorrel::app
