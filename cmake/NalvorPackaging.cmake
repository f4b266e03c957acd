# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: cpack -G DEB in the build folder gives nalvor_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nalvor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(NALVOR_PACKAGE_CONTACT "Nalvor <nalvor@nalvor.example>"
    CACHE STRING "The maintainer that the Debian package names")
set(CPACK_PACKAGE_CONTACT "${NALVOR_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulador de mapas autoorganizados para la enseñanza")
set(CPACK_PACKAGE_DESCRIPTION
    "Nalvor entrena mapas autoorganizados de Kohonen de hasta 20 x 20 neuronas sobre un fichero de patrones mientras redibuja el mapa, y después lo estudia en recuerdo, como mapa de actividad máxima y como un mapa de intensidad por cada componente de la entrada. Los pesos se graban como texto para continuar el entrenamiento más tarde.\nEl paquete trae el programa con ventana, nalvor, la herramienta sin ventana nalvor-cli y ficheros de patrones de muestra.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries' own dependencies do not name the font that the displays measure their texts
# with. The SVG icon's plugin comes with libqt6svg6, which the programs link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Qt's own dialogs in Spanish.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
