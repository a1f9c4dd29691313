/*
 * Text crosses between std::string and QString as UTF-8 in both directions, and the form font is
 * built from the template's constants.
 */
#include "compat/forms/qt_support.h"

#include "compat/forms/form_template.h"

namespace compat::forms::detail {

QString ToQt(const std::string& text) {
    // The explicit length keeps null bytes inside the text.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
    return text.toUtf8().toStdString();
}

QFont FormFont() {
    QFont font(QString::fromLatin1(FORM_FONT_FAMILY));
    font.setPointSize(FORM_FONT_POINTS);
    return font;
}

}  // namespace compat::forms::detail
