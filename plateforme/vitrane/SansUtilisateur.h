#pragma once

// Whether a dialog has anybody to answer it. A run without a user (the performance run, or any run on
// a platform that shows nothing: offscreen, minimal) must never wait on a dialog: each alert is written
// to the standard error stream, where its user (a script) reads it, and the run goes on with the
// dialog's default answer. Only an interactive session waits. Main thread.

#include "fondrel/UniChaine.h"

// The run was declared without a user, or the platform shows nothing.
bool EstSansUtilisateur();
// Declares the run without a user whatever the platform (the performance run on a display).
void MetsSansUtilisateur(bool sansUtilisateur);
// "Quillane (alerte) : message — explication" on the standard error stream.
void NoteAlerteSansUtilisateur(const UniChaine& message, const UniChaine& explication);
