-- The city's globals as the scripts answer them: each answer is a global the
-- test sets, and each call is noted in order.
cityAnswers = {
    isActivityFinish = 1,
    isShowActivityPushPanel = 1,
    isShowActivityPushPanelRedPoint = 0,
    isFirstChargeOpen = 1,
}
cityCalls = {}

local function note(name)
    cityCalls[#cityCalls + 1] = name
end

local function answer(name)
    return function()
        note(name)
        return cityAnswers[name] or 0
    end
end

isActivityFinish = answer("isActivityFinish")
isShowActivityPushPanel = answer("isShowActivityPushPanel")
isShowActivityPushPanelRedPoint = answer("isShowActivityPushPanelRedPoint")
isFirstChargeOpen = answer("isFirstChargeOpen")

for _, name in ipairs({"CallActivityPushPanel", "timeUpShowActivityPushPanel", "activityMainCreate",
                       "showActivityPushPanel", "showFirstChargePanel"}) do
    _G[name] = function()
        note(name)
        return 0
    end
end

function cityCallCount(name)
    local n = 0
    for _, called in ipairs(cityCalls) do
        if called == name then
            n = n + 1
        end
    end
    return n
end

function cityClearCalls()
    cityCalls = {}
end
