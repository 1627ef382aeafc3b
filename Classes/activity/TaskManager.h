#pragma once
// The daily tasks of the session. Least form: the singleton the login screen
// deletes with the previous session's data; the tasks grow with the activity.
#include "Singleton.h"

class TaskManager : public Zov::Singleton<TaskManager> {};
