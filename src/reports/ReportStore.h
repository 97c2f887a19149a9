#pragma once

// The store a report reads. The maintenance store also sees the base store's tables, so a
// report of service lines joined with their customers reads it.
enum class ReportStore { Base, Maintenance };
