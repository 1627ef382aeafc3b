-- Asks for the tables the scripts read themselves; the loader hands each one's
-- bytes to loadtbx while it fills its own store.
ResourceManager:instance():pushLuaTbxLoad("unitstar", true)

tbxbytes = {}

function loadtbx(name, bytes)
    tbxbytes[name] = #bytes
    print("scripts: table " .. name .. " received, " .. #bytes .. " bytes")
end
