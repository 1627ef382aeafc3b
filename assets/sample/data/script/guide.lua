-- The tutorial's entry points; the sample set has no tutorial steps.
function init()
end

function mapInitCallBack()
end
