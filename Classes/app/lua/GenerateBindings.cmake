# Generates the binding module from ZovJadri.pkg with tolua++ and puts the
# project's hooks (LuaBindingSupport.h) in place of tolua++'s plain ones:
# engine objects pushed with a reference, released rather than deleted,
# script-made through zovLuaNew, and Lua function arguments taken as
# references; quick paths for the common checks and member lookups.
# Run with -DTOLUA=... -DPKG_DIR=... -DOUT=...
execute_process(
  COMMAND ${TOLUA} -n ZovJadri -o ${OUT}.raw ZovJadri.pkg
  WORKING_DIRECTORY ${PKG_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tolua++ failed on ZovJadri.pkg")
endif()
file(READ ${OUT}.raw code)
string(REPLACE "tolua_pushusertype(tolua_S,(void*)tolua_ret," "zov_pushusertype(tolua_S,tolua_ret," code "${code}")
string(REPLACE "Mtolua_delete(" "zovLuaDelete(" code "${code}")
string(REGEX REPLACE "Mtolua_new\\(\\((ActionNode|GuideLayer|AnimateNode|CCGridView)\\)\\(\\)\\)" "zovLuaNew<\\1>()" code "${code}")
string(REGEX REPLACE
  "\\(tolua_isvaluenil\\(tolua_S,([0-9]+),&tolua_err\\) \\|\\| !tolua_isusertype\\(tolua_S,[0-9]+,\"LUA_FUNCTION\",0,&tolua_err\\)\\)"
  "!zov_isfunction(tolua_S,\\1,&tolua_err)" code "${code}")
string(REGEX REPLACE "\\*\\(\\(LUA_FUNCTION\\*\\)  tolua_tousertype\\(tolua_S,([0-9]+),0\\)\\)" "zov_tofunction(tolua_S,\\1)" code "${code}")
# The object of a method must be a value of its class: nil is refused too.
string(REGEX REPLACE "!tolua_isusertype\\(tolua_S,1,(\"[A-Za-z0-9_]+\"),0,&tolua_err\\)"
  "!zov_isself(tolua_S,\\1,&tolua_err)" code "${code}")
string(REPLACE " tolua_usertype(tolua_S,\"LUA_FUNCTION\");\n" "" code "${code}")
# Number arguments and the member lookup of class values take a quick path
# first; whatever it does not settle goes to tolua++ as before.
string(REPLACE "tolua_isnumber(tolua_S," "zov_isnumber(tolua_S," code "${code}")
string(REPLACE "tolua_isnoobj(tolua_S," "zov_isnoobj(tolua_S," code "${code}")
# The checks keep what they read for the conversions after them (zov_Error):
# a method's object, and number arguments (a missing optional one, default 0,
# reads as 0 from Lua too).
string(REPLACE " tolua_Error tolua_err;" " zov_Error tolua_err;" code "${code}")
string(REGEX REPLACE "\n {\n  ([A-Za-z0-9_]+)\\* self = \\(([A-Za-z0-9_]+)\\*\\)  tolua_tousertype\\(tolua_S,1,0\\);"
  "\n {\n  \\1* self = (\\2*)  zov_toself(tolua_S,&tolua_err);" code "${code}")
string(REPLACE "*)  tolua_tousertype(tolua_S,1,0);" "*)  zov_toself(tolua_S);" code "${code}")
string(REGEX REPLACE "tolua_tonumber\\(tolua_S,([0-9]+),0\\)" "zov_tonumber(tolua_S,\\1,&tolua_err)" code "${code}")
# A number becomes an integer parameter or field through zov_tointeger, never
# by a plain cast (undefined for NaN, infinities and numbers out of range): a
# function wrapper jumps to its argument error when the number has no
# integer, a variable's setter raises its assignment error.
set(int_types "int|unsigned int|unsigned|unsigned char|char|signed char|short|unsigned short|long|unsigned long|long long|unsigned long long")
string(REGEX REPLACE
  "\n(  [A-Za-z_ ]+ [A-Za-z0-9_]+) = \\(\\((${int_types})\\)  zov_tonumber\\(tolua_S,([0-9]+),&tolua_err\\)\\);"
  "\n\\1 = zov_tointeger<\\2>(tolua_S,\\3,&tolua_err);\n  if (tolua_err.badInteger) goto tolua_lerror;" code "${code}")
string(REGEX REPLACE
  "= \\(\\((${int_types})\\)  zov_tonumber\\(tolua_S,([0-9]+),&tolua_err\\)\\)\n;"
  "= zov_tointegervar<\\1>(tolua_S,\\2,&tolua_err)\n;" code "${code}")
# Whatever form is left would be a plain cast again: stop the build instead.
string(REGEX MATCH "\\((${int_types})\\) *(zov|tolua)_tonumber" left "${code}")
if(left)
  message(FATAL_ERROR "a script number still reaches an integer by a cast: ${left}")
endif()
# Every operation is registered with its class's metatable at hand (zov_isself).
string(REPLACE "tolua_function(tolua_S," "zov_function(tolua_S," code "${code}")
string(REPLACE "tolua_pushnumber(tolua_S," "lua_pushnumber(tolua_S," code "${code}")
string(REPLACE " tolua_endmodule(tolua_S);\n return 1;\n}"
  " tolua_endmodule(tolua_S);\n zov_installFastIndex(tolua_S,\"GDController\");\n return 1;\n}" code "${code}")
file(WRITE ${OUT}.tmp "${code}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
