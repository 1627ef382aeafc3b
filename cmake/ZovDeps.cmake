# Every third-party dependency comes from Debian's packages (scripts/setup-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(Protobuf REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
# The font labels draw with on the desktop (fonts-wqy-microhei: CJK and Latin).
set(ZOV_FONT_FILE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)

# tolua++ ships a static library and one header, without pkg-config data.
find_library(TOLUAPP_LIBRARY NAMES tolua++5.1 REQUIRED)
find_path(TOLUAPP_INCLUDE_DIR tolua++.h REQUIRED)
add_library(zov_dep_toluapp INTERFACE)
target_link_libraries(zov_dep_toluapp INTERFACE ${TOLUAPP_LIBRARY} PkgConfig::LUA51)
target_include_directories(zov_dep_toluapp INTERFACE ${TOLUAPP_INCLUDE_DIR})

# The Lua modules the scripts expect are the Debian builds for Lua 5.1.
find_library(LUA_CJSON_LIBRARY NAMES lua5.1-cjson REQUIRED)
find_library(LUA_ZLIB_LIBRARY NAMES lua5.1-zlib REQUIRED)

if(ZOV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZOV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
