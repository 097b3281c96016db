#pragma once

// An address put on the clipboard as a link: plain text for editors, and a URL for programs that
// take links (a browser's address bar, a file manager).

class QUrl;

// Nothing for an empty or invalid address.
void CopieLien(const QUrl& adresse);
