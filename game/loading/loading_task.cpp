/*
 * Marks a task as done with a release store that pairs with the acquire load in IsReady, so a
 * reader that sees true also sees what the service wrote before reporting.
 */
#include "game/loading/loading_task.h"

void LoadingTask::ReportTaskCompleted()
{
    m_IsReady.store(true, std::memory_order_release);
}
