# Builds the fontconfig configuration every test runs with: links to the font files of the
# packages the test command installs, and Debian's default rules except the user's and local.
set(ORLENTA_TEST_FONT_PACKAGES fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fonts-wqy-zenhei)
set(ORLENTA_TEST_FONT_DIR "${CMAKE_BINARY_DIR}/test-fonts/files")
set(ORLENTA_TEST_FONT_CACHE "${CMAKE_BINARY_DIR}/test-fonts/cache")
set(ORLENTA_TEST_FONTS_CONF "${CMAKE_BINARY_DIR}/test-fonts/fonts.conf")

file(REMOVE_RECURSE "${ORLENTA_TEST_FONT_DIR}")
file(MAKE_DIRECTORY "${ORLENTA_TEST_FONT_DIR}" "${ORLENTA_TEST_FONT_CACHE}")
set(font_files)
foreach(package IN LISTS ORLENTA_TEST_FONT_PACKAGES)
  execute_process(COMMAND dpkg-query -L ${package} OUTPUT_VARIABLE listed
                  RESULT_VARIABLE listed_rc ERROR_QUIET)
  if(NOT listed_rc EQUAL 0)
    message(WARNING "${package} is not installed: tests that measure its fonts will fail")
    continue()
  endif()
  string(REPLACE "\n" ";" listed "${listed}")
  foreach(path IN LISTS listed)
    if(path MATCHES "\\.(ttf|ttc|otf)$" AND EXISTS "${path}")
      list(APPEND font_files "${path}")
    endif()
  endforeach()
endforeach()
foreach(path IN LISTS font_files)
  get_filename_component(name "${path}" NAME)
  file(CREATE_LINK "${path}" "${ORLENTA_TEST_FONT_DIR}/${name}" SYMBOLIC)
endforeach()

# Debian's defaults as /etc/fonts/conf.d links them, less 50-user and 51-local; rules of fonts
# outside the set above are harmless (they match nothing) but are left out to stay readable.
set(rules
  10-hinting-slight 10-scale-bitmap-fonts 10-yes-antialias 11-lcdfilter-default
  20-unhint-small-dejavu-sans-mono 20-unhint-small-dejavu-sans 20-unhint-small-dejavu-serif
  25-wqy-zenhei 30-metric-aliases 40-nonlatin 45-generic 45-latin 48-spacing 49-sansserif
  57-dejavu-sans-mono 57-dejavu-sans 57-dejavu-serif 60-generic 60-latin 64-wqy-zenhei
  65-nonlatin 69-unifont 70-no-bitmaps 80-delicious 90-synthetic)
set(ORLENTA_TEST_FONT_RULES "")
foreach(rule IN LISTS rules)
  # fontconfig's own rules live below /usr/share, the font packages' below /etc.
  foreach(folder /usr/share/fontconfig/conf.avail /etc/fonts/conf.avail)
    if(EXISTS "${folder}/${rule}.conf")
      string(APPEND ORLENTA_TEST_FONT_RULES "  <include>${folder}/${rule}.conf</include>\n")
      break()
    endif()
  endforeach()
endforeach()
configure_file("${CMAKE_CURRENT_LIST_DIR}/fonts.conf.in" "${ORLENTA_TEST_FONTS_CONF}" @ONLY)

# A cache made now spares every test process the scan of the font files.
find_program(ORLENTA_FC_CACHE fc-cache)
if(ORLENTA_FC_CACHE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "FONTCONFIG_FILE=${ORLENTA_TEST_FONTS_CONF}"
                          ${ORLENTA_FC_CACHE} -f OUTPUT_QUIET ERROR_QUIET)
endif()
