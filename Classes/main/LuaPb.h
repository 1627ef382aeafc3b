#pragma once
// The Lua module "pb": protobuf messages of the generated pool (the schemas
// of proto/ and tbx/) to and from Lua tables, through protobuf's reflection.
//   pb.encode(typeName, table) -> bytes | nil, message
//   pb.decode(typeName, bytes) -> table | nil, message
// 32-bit integers, enums, float and double are numbers (enums also by name
// on encode); 64-bit integers are numbers up to 2^53 in magnitude and
// decimal texts beyond; bool is a boolean; string and bytes are Lua strings;
// messages are tables; repeated fields are arrays from 1 without holes.
// Failures name the type and the field path.
struct lua_State;

extern "C" int luaopen_pb(lua_State* L);
