# Run at install time: the files that name the installed program by its absolute path (the desktop
# entry, the D-Bus service, the polkit action) are written for the prefix actually installed to, so
# that a staged install (cmake --install --prefix) and the Debian package both get theirs.
# Set before this script runs: QUILLANE_SOURCES_PAQUET, QUILLANE_BINDIR, QUILLANE_AUXILIAIRES,
# QUILLANE_DATADIR, QUILLANE_MANDIR.

set(_racine "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(QUILLANE_EXEC "${CMAKE_INSTALL_PREFIX}/${QUILLANE_BINDIR}/quillane")
set(EXECUTEUR_EXEC "${CMAKE_INSTALL_PREFIX}/${QUILLANE_AUXILIAIRES}/Executeur")
set(QUILLANE_AUXILIAIRE_REGLAGES "${CMAKE_INSTALL_PREFIX}/${QUILLANE_AUXILIAIRES}/quillane-reglages-verrouilles")

foreach(_fichier
    "com.tolvane.Quillane.desktop|applications"
    "com.tolvane.Quillane.service|dbus-1/services"
    "com.tolvane.Brindel.Executeur.service|dbus-1/services"
    "com.tolvane.quillane.reglages-verrouilles.policy|polkit-1/actions")
  string(REPLACE "|" ";" _parties "${_fichier}")
  list(GET _parties 0 _nom)
  list(GET _parties 1 _dossier)
  set(_destination "${_racine}/${QUILLANE_DATADIR}/${_dossier}/${_nom}")
  message(STATUS "Installing: ${_destination}")
  configure_file("${QUILLANE_SOURCES_PAQUET}/${_nom}.in" "${_destination}" @ONLY)
  file(CHMOD "${_destination}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()

# The manual pages answer both names of their programs.
file(CREATE_LINK "quillane.1.gz" "${_racine}/${QUILLANE_MANDIR}/man1/Quillane.1.gz" SYMBOLIC)
file(CREATE_LINK "jonctel.1.gz" "${_racine}/${QUILLANE_MANDIR}/man1/Jonctel.1.gz" SYMBOLIC)

# The names users type: quillane and jonctel, beside the programs.
foreach(_lien "quillane|Quillane" "jonctel|Jonctel")
  string(REPLACE "|" ";" _parties "${_lien}")
  list(GET _parties 0 _nom)
  list(GET _parties 1 _cible)
  file(CREATE_LINK "${_cible}" "${_racine}/${QUILLANE_BINDIR}/${_nom}" SYMBOLIC)
endforeach()
