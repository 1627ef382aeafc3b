-- The scripts' small helpers, required first at start-up.
local core = {}

-- A class table whose instances look their methods up in it.
function core.class(base)
    local c = {}
    c.__index = c
    if base then
        setmetatable(c, { __index = base })
    end
    c.new = function(...)
        local o = setmetatable({}, c)
        if o.ctor then
            o:ctor(...)
        end
        return o
    end
    return c
end

-- "a,b,,c" split at the separator, empty pieces kept.
function core.split(text, separator)
    local pieces = {}
    local start = 1
    while true do
        local at = string.find(text, separator, start, true)
        if not at then
            pieces[#pieces + 1] = string.sub(text, start)
            return pieces
        end
        pieces[#pieces + 1] = string.sub(text, start, at - 1)
        start = at + #separator
    end
end

zovcore = core
return core
