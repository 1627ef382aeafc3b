-- The tutorial's entry points; the sample set has no tutorial steps.
function init()
end

function mapInitCallBack()
end

-- The hero details: the advancement can be made (27), the gear slots'
-- states on each drawing (40: base id, six statuses), the details closed (38).
function introJinJie()
end

function heroInfoPanelOpen(baseId, s1, s2, s3, s4, s5, s6)
end

function heroInfoPanelClose()
end
