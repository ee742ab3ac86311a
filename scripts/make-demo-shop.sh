#!/usr/bin/env bash
# Prepares a demo shop directory: settings with two salespeople, 15 % tax and
# cash rounding, a price list of a dozen articles and three expense codes
# (for the PETTY screen) with their stock lines, and the printer as a file
# in the same directory.
# Usage: make-demo-shop.sh DIR
set -euo pipefail
dir=${1:?usage: make-demo-shop.sh DIR}
mkdir -p "$dir"
cd "$dir"

ff=$'\xff'
crlf=$'\r\n'

# A docket word followed by its 255 padding up to width + 1.
word() {
  local text=$1 width=$2 pad
  pad=$((width - ${#text} + 1))
  printf '%s' "$text"
  printf "$ff%.0s" $(seq 1 "$pad")
  printf '\r\n'
}

{
  printf 'AAnne     %s' "$crlf"
  printf 'BBen      %s' "$crlf"
  for _ in 1 2 3; do printf '%s%s        %s' "$ff" "$ff" "$crlf"; done
  printf 'SERIAL0%s' "$crlf"
  printf '$  R 40 3 10 15.00 5.00 10.00 15.00%s' "$crlf"
  printf '      THE DEMO CORNER SHOP%s%s%s' "$crlf" "$ff" "$crlf"
  printf '      12 High Street, Springfield%s%s%s' "$crlf" "$ff" "$crlf"
  printf '      Tel./Fax 555 0123%s%s%s' "$crlf" "$ff" "$crlf"
  for _ in 1 2 3 4 5 6; do printf '%s%s' "$ff" "$crlf"; done
  printf '      Thank you for your visit%s%s%s' "$crlf" "$ff" "$crlf"
  printf '      THE DEMO CORNER SHOP%s%s%s' "$crlf" "$ff" "$crlf"
  printf '      Please call again%s%s%s' "$crlf" "$ff" "$crlf"
  word TOTAL 8
  word SUBTOTAL 11
  word TAX 6
  word ROUNDING 11
  word 'CASH PAID' 14
  word CHANGE 14
  word 'CREDIT TENDER' 14
  word 'CHEQUE TENDER' 14
  word 'CASH TENDER' 14
  word 'CREDIT REFUND' 14
  word 'CHEQUE REFUND' 14
  word 'CASH REFUND' 14
  word 'SERVED BY' 10
} > SHOPDATA.EVC

# kind, code, description, wholesale, sale, min/max stock number, stock
items=(
  "' '|MILK1|Milk 1 litre|0.60|0.99|20|48"
  "' '|BREAD|Bread, wholemeal|1.10|2.35|10|25"
  "' '|BUTTER|Butter 250 g|1.20|2.10|10|30"
  "' '|EGGS6|Eggs, six free range|1.40|2.89|8|24"
  "' '|COFFEE|Coffee beans 500 g|4.50|9.99|5|3"
  "' '|TEA|Tea, 40 bags|1.30|2.75|5|20"
  "' '|APPLE|Apples 1 kg|1.00|2.20|10|40"
  "' '|SUGAR|Sugar 1 kg|0.70|1.45|6|18"
  "' '|RICE|Rice 1 kg|0.90|1.95|6|22"
  "' '|SOAP|Soap bar|0.40|1.05|12|60"
  "' '|PAPER|Newspaper|0.80|1.20|0|15"
  "' '|CANDLE|Candle, white|0.55|10.05|4|16"
  "'\$'|CLEAN|Cleaning materials|0.00|0.00|0|0"
  "'\$'|STAMPS|Postage stamps|0.00|0.00|0|0"
  "'\$'|REPAIR|Repairs and upkeep|0.00|0.00|0|0"
)
: > PRICELST.EVC
: > SOLD.EVC
for item in "${items[@]}"; do
  IFS='|' read -r kind code text wholesale sale minmax stock <<< "$item"
  kind=${kind//\'/}
  # The price list line, and the matching stock line as RECORD writes it.
  printf '%1s%-6s %-26s %10s %10s %5s\r\n' "$kind" "$code" "$text" "$wholesale" "$sale" "$minmax" >> PRICELST.EVC
  printf '%1s%-6s%4s%8s%9s%10s%8s%21s\r\n' "$kind" "$code" "$minmax" 0 "$stock" 0 "$wholesale" "$sale" >> SOLD.EVC
done

: > PRINTER.TXT
echo "Demo shop ready in $(pwd)"
