-- The tutorial's entry points; the sample set has no tutorial steps.
function init()
end

-- A battle map's start: 1 builds its scene as usual (no tutorial battle).
function mapInitCallBack()
    return 1
end

-- The hero details: the advancement can be made (27), the gear slots'
-- states on each drawing (40: base id, six statuses), the details closed (38).
function introJinJie()
end

function heroInfoPanelOpen(baseId, s1, s2, s3, s4, s5, s6)
end

function heroInfoPanelClose()
end

-- A cleared chapter's panel confirmed (48): the prompt for the next chapter.
function mapDone(chapter)
    GDController:instance():showNextCopyTip(chapter)
end

-- The bosses' hooks: boss script 1 (unit 2003) reaches three tiles in every
-- direction from its first round on, draws once from the battle's random list
-- before each of its rounds and says so in the battle log.
function lua_beforeMove(unitId, bossScript, sceneId)
    if bossScript ~= 1 then
        return
    end
    local scene = GameScene:getGameScene(0)
    if scene ~= nil then
        scene:changeAttackScope(unitId, 33333333)
        scene:log("boss " .. unitId .. " reaches 3, draws " .. scene:random(100))
    end
end

function lua_actEnd(unitId, bossScript, sceneId)
end
