-- Runs once the tables are loaded. This copy is the update server's: it
-- differs from the installed one, so the update download fetches it.
local count = 0
for _ in pairs(tbxbytes or {}) do
    count = count + 1
end
print("scripts: main (updated) loaded with " .. count .. " table(s) of their own")
