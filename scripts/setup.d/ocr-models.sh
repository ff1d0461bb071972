#!/usr/bin/env bash
# The text-recognition models under models/ocr (see scripts/fetch_ocr_models.sh).
set -euo pipefail
exec bash "$(dirname "$0")/../fetch_ocr_models.sh"
