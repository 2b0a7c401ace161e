# What an installation holds: the display and its command-line tool, and beside them on Linux
# the files of the Debian package (scripts/package.sh), on Windows the Qt run time.
include(GNUInstallDirs)

install(TARGETS guest-display guest-display-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT display)
install(FILES README.md config/guest-display.example.json DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT display)

if(UNIX AND NOT APPLE)
  # The settings file holds credentials once filled in: readable by root and by the group the
  # package gives it, never by everyone. scripts/package.sh moves <prefix>/etc to /etc.
  install(FILES config/guest-display.json DESTINATION ${CMAKE_INSTALL_SYSCONFDIR}/guest-display
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ COMPONENT display)
  install(FILES packaging/guest-display.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT display)
  install(FILES packaging/guest-display.service packaging/guest-display-kiosk.target
    DESTINATION lib/systemd/user COMPONENT display)
  install(FILES packaging/guest-display.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    COMPONENT display)
  # Man pages made from the programs' own --help and --version, so they never drift apart.
  find_program(GD_HELP2MAN help2man)
  if(GD_HELP2MAN)
    set(gd_man_pages)
    foreach(entry "guest-display|customer-facing display for a restaurant POS terminal"
                  "guest-display-cli|support tool of guest-display: decodes contexts, checks and draws brands")
      string(REPLACE "|" ";" entry "${entry}")
      list(GET entry 0 program)
      list(GET entry 1 summary)
      set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
      add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          ${GD_HELP2MAN} --no-info --no-discard-stderr --name=${summary} --output=${page} $<TARGET_FILE:${program}>
        COMMAND gzip -9nf ${page}
        DEPENDS ${program} VERBATIM)
      list(APPEND gd_man_pages ${page}.gz)
    endforeach()
    add_custom_target(gd_man_pages ALL DEPENDS ${gd_man_pages})
    install(FILES ${gd_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT display)
  else()
    message(STATUS "help2man is missing: no man pages (scripts/install-deps.sh installs it)")
  endif()
endif()

if(WIN32)
  install(FILES config/guest-display.json DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT display)
  # windeployqt copies the Qt libraries, plugins and the QML modules that the views import
  # beside the programs; the other libraries come from vcpkg (X_VCPKG_APPLOCAL_DEPS_INSTALL).
  # vcpkg keeps Qt's tools under tools/Qt6/bin, an installer of Qt under bin.
  find_program(GD_WINDEPLOYQT windeployqt REQUIRED
    HINTS "${QT6_INSTALL_PREFIX}/tools/Qt6/bin" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
  install(CODE "
    execute_process(COMMAND \"${GD_WINDEPLOYQT}\" --no-translations --no-compiler-runtime
      --qmldir \"${CMAKE_SOURCE_DIR}/src/views\"
      \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:guest-display>\"
      \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:guest-display-cli>\"
      COMMAND_ERROR_IS_FATAL ANY)" COMPONENT display)
  # The MSVC run time, for terminals without the redistributable.
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_COMPONENT display)
  include(InstallRequiredSystemLibraries)
endif()
