#pragma once
// What the layer's files share about Qt: text in both directions and the form
// font. Private to compat/forms.

#include <QFont>
#include <QString>
#include <string>

namespace compat::forms::detail {

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

QFont FormFont();

}  // namespace compat::forms::detail
