cmake_minimum_required(VERSION 3.25)
# Installs the build into a DESTDIR under /usr and checks that the desktop finds what it
# needs: the program, its desktop entry naming the script types and the icon, and a
# shared-mime-info description that update-mime-database compiles into the globs.
# -DBUILD=<build folder> -DOUT=<scratch folder>
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${OUT}" ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(root "${OUT}/usr")
foreach(f bin/orlenta share/applications/com.brennick.orlenta.desktop
          share/icons/hicolor/scalable/apps/com.brennick.orlenta.svg share/mime/packages/com.brennick.orlenta.xml)
  if(NOT EXISTS "${root}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

file(STRINGS "${root}/share/applications/com.brennick.orlenta.desktop" entry)
foreach(line "Exec=orlenta %F" "Icon=com.brennick.orlenta"
             "MimeType=application/x-orlenta-script;application/x-telvane-script;")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()

# Nothing was run against the DESTDIR: the caches are made here, as a package's trigger would.
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  execute_process(COMMAND "${UPDATE_MIME}" "${root}/share/mime" RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "update-mime-database: ${status} ${errors}")
  endif()
  file(STRINGS "${root}/share/mime/globs2" globs)
  foreach(glob "application/x-orlenta-script:*.ol5s" "application/x-telvane-script:*.tl5s"
               "application/x-telvane-script:*.tl4s")
    string(FIND "${globs}" ":${glob}" at)
    if(at LESS 0)
      message(FATAL_ERROR "no glob ${glob}: ${globs}")
    endif()
  endforeach()
endif()
