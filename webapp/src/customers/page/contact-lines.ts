/** The address lines of the summary's contact card, each "—" when empty. */
import type { Address } from "../../records/schemas/address";

export interface ContactLine {
  labelKey: string;
  value: string;
}

const NONE = "—";

/** The country's name in the interface language; its ISO code when the browser has no name. */
export function countryName(code: string, language: string): string {
  try {
    return new Intl.DisplayNames([language], { type: "region" }).of(code.toUpperCase()) ?? code;
  } catch {
    return code;
  }
}

export function addressLines(address: Address, language: string): ContactLine[] {
  const text = (value: string | null | undefined) => value?.trim() || NONE;
  const country = address.country?.trim();
  return [
    { labelKey: "label.streetNumber", value: text(address.street_number) },
    { labelKey: "label.streetName", value: text(address.address_line_1) },
    { labelKey: "label.city", value: text(address.city) },
    { labelKey: "label.region", value: text(address.region) },
    { labelKey: "label.postcode", value: text(address.postcode) },
    { labelKey: "label.country", value: country ? countryName(country, language) : NONE },
  ];
}
