# The installation's layout (GNUInstallDirs), relative to the prefix so that an installed binary
# finds the other folders from its own place, whatever the prefix.

foreach(_dossier BINDIR LIBDIR LIBEXECDIR DATADIR LOCALEDIR MANDIR SYSCONFDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${_dossier}}" AND NOT _dossier STREQUAL "SYSCONFDIR")
    message(FATAL_ERROR "CMAKE_INSTALL_${_dossier} doit être relatif au préfixe d’installation")
  endif()
endforeach()

set(QUILLANE_INSTALLATION_AUXILIAIRES "${CMAKE_INSTALL_LIBEXECDIR}/quillane")
set(QUILLANE_INSTALLATION_EXTENSIONS "${CMAKE_INSTALL_LIBDIR}/quillane/plugins")
set(QUILLANE_INSTALLATION_MODULES "${CMAKE_INSTALL_LIBDIR}/quillane/modules")
set(QUILLANE_INSTALLATION_DONNEES "${CMAKE_INSTALL_DATADIR}/quillane/donnees")
