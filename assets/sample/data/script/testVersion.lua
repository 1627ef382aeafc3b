-- The test-account hook; the sample accounts are no test accounts.
function testVersion()
    print("scripts: testVersion")
end
