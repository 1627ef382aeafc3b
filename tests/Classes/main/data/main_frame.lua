-- The main frame's entry event (13) as the scripts see it: each entry notes
-- the feature panel the frame shows by then, through the scripting facade.
mainFrameEntries = {}

function GameMainUI()
    local shown = GDController:instance():getCurPanelName()
    mainFrameEntries[#mainFrameEntries + 1] = shown or "(none)"
    return 0
end

function mainFrameEntryText()
    return table.concat(mainFrameEntries, " ")
end
