# What `cmake --install` lays out under a prefix, and the Debian package CPack makes of it:
#   bin/qorvane bin/qoraa, lib/libQorAA_DLL.so* with include/QorAA.h and lib/pkgconfig/QorAA_DLL.pc
#   share/qorvane/            assets (shaders/ holds the engine's and the scenes' GLSL files)
#   share/applications/       the desktop entry, share/metainfo/ its AppStream record
#   share/icons/hicolor/      the icon, scalable and in five PNG sizes
#   share/man/man1/           qorvane.1.gz and qoraa.1.gz, made by help2man from their --help
#   share/doc/qorvane/        README.md and the assets' sources and licences
# The programs find share/qorvane from their own place (engine/core/install_location.h) and the
# kernel library through a run path relative to theirs, so an installed tree can be moved whole.
include(GNUInstallDirs)

set(QV_APP_ID com.tessaro.qorvane)
set(QV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

file(RELATIVE_PATH _qv_bin_to_lib "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
set_target_properties(qorvane qoraa PROPERTIES INSTALL_RPATH "$ORIGIN/${_qv_bin_to_lib}")

# Whole folders, so that assets and shaders added later are installed without a rule of their own.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qorvane
        PATTERN README.md EXCLUDE PATTERN ".git*" EXCLUDE)
set(_qv_docdir ${CMAKE_INSTALL_DATADIR}/doc/qorvane)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${_qv_docdir})
install(FILES ${PROJECT_SOURCE_DIR}/assets/README.md DESTINATION ${_qv_docdir} RENAME assets.md)
install(FILES ${QV_PACKAGING_DIR}/copyright DESTINATION ${_qv_docdir})

install(FILES ${QV_PACKAGING_DIR}/${QV_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QV_PACKAGING_DIR}/${QV_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QV_PACKAGING_DIR}/icons/${QV_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256 512)
  install(FILES ${QV_PACKAGING_DIR}/icons/${QV_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QV_APP_ID}.png)
endforeach()

# What the install rules copy, built without the tests and benchmarks (`make install`, `make deb`).
add_custom_target(qv_installed)
add_dependencies(qv_installed qorvane qoraa QorAA_DLL)

# Man pages from the programs' own --help, so they cannot drift from it. help2man reads the help
# through packaging/man/help_text, which puts it in the shape help2man expects. Not in sanitizer
# builds: their programs are not for installing, and running them
# here would report the build's own leaks.
find_program(QV_HELP2MAN help2man)
find_program(QV_GZIP gzip)
if(QV_HELP2MAN AND QV_GZIP AND NOT QV_SANITIZE AND NOT QV_TSAN AND NOT QV_FUZZ)
  set(_qv_pages "")
  foreach(program qorvane qoraa)
    if(program STREQUAL qorvane)
      set(what "the Sun, the Moon and the planets over the Earth")
    else()
      set(what "the Qorvane astronomy kernel on the command line")
    endif()
    set(wrapper ${CMAKE_BINARY_DIR}/packaging/help/${program})
    file(GENERATE OUTPUT ${wrapper}
         CONTENT "#!/bin/sh\nexec \"${QV_PACKAGING_DIR}/man/help_text\" \"$<TARGET_FILE:${program}>\" \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    set(page ${CMAKE_BINARY_DIR}/packaging/man/${program}.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man
      COMMAND ${QV_HELP2MAN} --no-info --version-string=${PROJECT_VERSION} --name=${what}
              --include=${QV_PACKAGING_DIR}/man/${program}.h2m --output=${page} ${wrapper}
      COMMAND ${QV_GZIP} -9nf ${page}
      DEPENDS ${program} ${QV_PACKAGING_DIR}/man/${program}.h2m ${QV_PACKAGING_DIR}/man/help_text
      COMMENT "Writing the man page of ${program}"
      VERBATIM)
    list(APPEND _qv_pages ${page}.gz)
  endforeach()
  add_custom_target(qv_man_pages ALL DEPENDS ${_qv_pages})
  add_dependencies(qv_installed qv_man_pages)
  install(FILES ${_qv_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
elseif(NOT QV_SANITIZE AND NOT QV_TSAN AND NOT QV_FUZZ)
  message(WARNING "help2man or gzip is missing: no man pages (scripts/bootstrap installs help2man)")
endif()

# The Debian package: `make deb`, or `cpack -G DEB` in a build folder. Installs into /usr; its
# Depends are the shared libraries' packages (dpkg-shlibdeps) and the data the programs read from
# other packages at run time: fonts, the Earth maps, the zone rules, the GL driver they draw with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorvane)
set(CPACK_PACKAGE_VENDOR Tessaro)
set(CPACK_PACKAGE_CONTACT "Qorvane <support@qorvane.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "where the Sun, the Moon and the planets stand over the Earth")
# Lines of at most 80 characters, as Debian's control files want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Qorvane draws the world as a disc seen from above the North Pole and shows, at
any moment, the place where the Sun, the Moon and each planet stand in the
zenith, with day, night and twilight, the bodies' daily paths, rise, transit
and set times, the year's Moon phases, perigees and apogees, in English and
Arabic. The package also holds qoraa, the astronomy kernel on the command line,
and the kernel's C library libQorAA_DLL with its header and pkg-config file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://qorvane.app)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The kernel's library: a shlibs file for the programs built against it, and the loader's cache
# refreshed through dpkg's trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${QV_PACKAGING_DIR}/triggers)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-material-design-icons-iconfont, xplanet-images, tzdata, libegl1, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xdg-user-dirs, geoclue-2.0")
include(CPack)
