#pragma once

#include <QString>
#include <QStringList>

namespace orbista {

// The data-link file's name, in whichever folder it is found.
inline constexpr const char* kDataLinkFileName = "orbista.udl";

// The folders searched for the data link, in this order: the working directory (a client
// started in a folder holding orbista.udl uses that one, as it always has), the user's own
// folder ($XDG_CONFIG_HOME/orbista-finance, by default ~/.config/orbista-finance) and the
// machine's (/etc/orbista-finance), which an installed client started from the menu reads.
struct DataLinkFolders {
    QString working;
    QString user;
    QString system;

    QStringList inOrder() const { return {working, user, system}; }
};

// The folders as the working directory and the environment name them now.
DataLinkFolders dataLinkFolders();
// Test-only: searches `folder` instead of /etc/orbista-finance; empty restores it.
void setSystemDataLinkFolder(const QString& folder);

// The first orbista.udl in the folders, as an absolute path; empty when none holds one.
QString findDataLink(const DataLinkFolders& folders = dataLinkFolders());
// The data link the connection opens by default: the one findDataLink() finds. Throws
// DbError with dataLinkNotFoundText() when there is none.
QString locateDataLink();
// What the clerk is told when no folder holds a data link: every file looked for.
QString dataLinkNotFoundText(const DataLinkFolders& folders = dataLinkFolders());

// Where files that belong beside the data link go (the print log): the found data link's
// folder when it may be written, else the user's folder (the machine's folder in /etc is
// the administrator's); the working directory when no data link is found.
QString besideDataLinkFolder(const DataLinkFolders& folders = dataLinkFolders());

// Makes the data-link file `chosen` the user's own: writes it as orbista.udl into the user's
// folder, where the next start finds it. A SQLite data link is written with its database's
// absolute path, since a relative one is read against the folder of the file; any other is
// copied as it is. Returns the file written. Throws DbError when `chosen` is no data link or
// the user's folder cannot be written.
QString adoptDataLink(const QString& chosen, const DataLinkFolders& folders = dataLinkFolders());

}  // namespace orbista
