-- Runs once the tables are loaded.
local count = 0
for _ in pairs(tbxbytes or {}) do
    count = count + 1
end
print("scripts: main loaded with " .. count .. " table(s) of their own")
