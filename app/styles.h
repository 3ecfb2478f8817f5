#pragma once
// The program's visual styles: the system look "Windows" and 39 named looks,
// each a Qt style with a palette of its own.  The chosen name is kept in the
// file t_style.txt in the user's application-data folder.
#include <QString>
#include <QStringList>

namespace styles {

// "Windows" first, then the 39 named looks.
QStringList names();
bool exists(const QString &name);
// Applies a look to the whole application; false when there is none of that name.
bool apply(const QString &name);
QString active();

// The style file: <application-data folder>/t_style.txt.
QString stylePath();
// Reads the first line of the style file and creates or repairs the file as
// the start-up expects: a missing file or an empty first line become "Windows".
// Throws std::runtime_error when the file cannot be written.
QString loadStyleName();
// The start-up: reads the style file and applies its style; an unknown style
// is reported and the default look stays.  Returns false (after reporting it)
// when the style file cannot be written.
bool startup();
// Overwrites the style file with the one name.
void saveStyleName(const QString &name);

} // namespace styles
