#pragma once

// What a screen includes to lay out, fill, preview and print its reports:
//   ReportLayout r;                                   the layout, band by band (reportlayout.h)
//   buildCrossTabColumns(r, {...});                   run-time columns (crosstabcolumns.h)
//   previewReport / printReport / askThenPreview /
//   chooseAndPreview / PrintedFlagFlow                the print flows (reportflows.h)
//   ReportPreviewSession                              the preview as the prompts see it
//   formatNumber / formatDate                         display masks for handlers (displaymask.h)

#include "report/crosstabcolumns.h"
#include "report/displaymask.h"
#include "report/reporterror.h"
#include "report/reportflows.h"
#include "report/reportlayout.h"
#include "report/reportpreviewsession.h"
