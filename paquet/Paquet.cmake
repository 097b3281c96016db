# The Debian package (cpack -G DEB, or scripts/construit-paquet.sh): everything `cmake --install`
# puts in place, under /usr; the libraries it needs found by dpkg-shlibdeps from the binaries, plus the
# dictionaries and lexicons the engine reads at run time.

set(CPACK_PACKAGE_NAME "quillane")
set(CPACK_PACKAGE_VENDOR "Tolvane")
set(CPACK_PACKAGE_CONTACT "Tolvane <quillane@tolvane.com>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "corrector, dictionaries and guides for French and English texts")
set(CPACK_PACKAGE_DESCRIPTION "Quillane reads a text sentence by sentence and shows what it detects
(spelling, grammar, typography, style) as underlines, list rows and margin
markers; a correction goes back into the text. Around the corrector:
dictionaries, language guides, personal dictionaries, statistics, printing,
and connectors that let other programs send their text in.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tolvane.com/quillane")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "hunspell-fr-comprehensive, hunspell-en-us, hunspell-en-gb, hunspell-en-ca, mythes-fr, mythes-en-us, liblingua-en-tagger-perl, wordnet-base, stardict-xmlittre, dict-gcide, dict-freedict-fra-eng, verbiste, espeak-ng, libqt6svg6, libqt6multimedia6, qt6-translations-l10n, libgumbo1, libjs-jquery")
# The word processor's connector runs in LibreOffice's Python and speaks D-Bus from there; the pages of
# the dictionaries and the guides print their header and footer into a PDF file with qpdf.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "pkexec, dbus-user-session, libreoffice-script-provider-python, python3-dbus, qpdf")
# The folders the package creates keep the usual modes whatever the build machine's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/paquets")
include(CPack)
