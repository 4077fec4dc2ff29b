# What `cmake --install` puts where a Debian desktop expects it, the program's icon in its
# window, and the Debian package that CPack makes from the same install rules.
include(GNUInstallDirs)

find_program(SHOPDESK_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SHOPDESK_HELP2MAN help2man REQUIRED)
find_program(SHOPDESK_GZIP gzip REQUIRED)

set(dist_dir ${CMAKE_SOURCE_DIR}/dist)
set(dist_out ${CMAKE_BINARY_DIR}/dist)
# Installed folders are 755 whatever the umask, as a Debian package needs them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The icon: one drawing, rendered to the sizes desktops ask for.
set(icon_pngs)
foreach(size 16 32 48 64 128 256)
    set(png ${dist_out}/icons/${size}x${size}/shopdesk.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_out}/icons/${size}x${size}
        COMMAND ${SHOPDESK_RSVG_CONVERT} --width=${size} --height=${size} --output=${png}
                ${dist_dir}/shopdesk.svg
        DEPENDS ${dist_dir}/shopdesk.svg
        VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${dist_dir}/shopdesk.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Qt reads no SVG without a plugin the program does not need otherwise: the window takes the PNGs.
qt_add_resources(shopdesk shopdesk_icons PREFIX /icons BASE ${dist_out}/icons FILES ${icon_pngs})

# The manual page is the program's own --help and --version, with the files it keeps.
add_custom_command(OUTPUT ${dist_out}/shopdesk.1
    COMMAND ${SHOPDESK_HELP2MAN} --no-info --section=1 --include=${dist_dir}/shopdesk.h2m
            --output=${dist_out}/shopdesk.1 $<TARGET_FILE:shopdesk>
    DEPENDS shopdesk ${dist_dir}/shopdesk.h2m
    VERBATIM)
add_custom_command(OUTPUT ${dist_out}/shopdesk.1.gz
    COMMAND ${SHOPDESK_GZIP} -9nkf ${dist_out}/shopdesk.1
    DEPENDS ${dist_out}/shopdesk.1
    VERBATIM)

# The changelog names this version first; a version raised without its entry stops here.
file(STRINGS ${dist_dir}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^shopdesk \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "dist/changelog does not begin with version ${PROJECT_VERSION}: "
                        "add its entry.")
endif()
add_custom_command(OUTPUT ${dist_out}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${dist_dir}/changelog ${dist_out}/changelog
    COMMAND ${SHOPDESK_GZIP} -9nf ${dist_out}/changelog
    DEPENDS ${dist_dir}/changelog
    VERBATIM)

add_custom_target(shopdesk_install_files ALL
    DEPENDS ${icon_pngs} ${dist_out}/shopdesk.1.gz ${dist_out}/changelog.gz)

# Relocations resolved at start and then made read-only, as Debian links its programs.
target_link_options(shopdesk PRIVATE LINKER:-z,relro LINKER:-z,now)
install(TARGETS shopdesk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${dist_dir}/shopdesk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist_out}/shopdesk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${dist_dir}/copyright ${dist_out}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/shopdesk)
# The user guide with its pictures, linked as they are beside it in docs/.
install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${PROJECT_SOURCE_DIR}/README.md
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/shopdesk)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/shopdesk
    FILES_MATCHING PATTERN "*.png")

# The Debian package: `scripts/package` makes build/shopdesk_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shopdesk)
set(CPACK_PACKAGE_VENDOR "ShopDesk developers")
set(CPACK_PACKAGE_CONTACT "ShopDesk developers <developers@shopdesk.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "counter and back office of a retail shop")
# Lines of the long description stay under 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "ShopDesk runs the counter and the back office of one retail shop, such as a
medical store: sale invoices typed at the counter and printed on dot-matrix,
laser or receipt printers, returns, and stock bought from suppliers in packs
and loose units, with batches and expiry.

It keeps customers' and suppliers' running accounts, cash in hand, bank and
expenses, makes daily to yearly reports and closes an accounting period,
keeping a checked copy of the data every day.

Several counters on one computer share one data file. Counters on several
computers share one shop on a PostgreSQL server.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the program links; Qt loads its database drivers as
# plugins, which it can not see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql")
# Printing to a CUPS queue runs lp and lpoptions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
    "postgresql, gnome-calculator | kcalc | galculator | qalculate-gtk | mate-calc | x11-apps")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
include(CPack)
