/** `Address`: a customer's or the shop's postal address. */
import { z } from "zod";
import { id, receivedDate } from "./common";

export const ADDRESS_TYPES = ["BILLING", "SHIPPING"] as const;

export const addressSchema = z.object({
  id: id.optional(),
  name: z.string().nullable(),
  street_number: z.string().nullable(),
  address_line_1: z.string().nullable(),
  address_line_2: z.string().nullable(),
  city: z.string().nullable(),
  region: z.string().nullable(),
  postcode: z.string().nullable(),
  /** ISO 3166-1 alpha-2. */
  country: z.string().nullable(),
  type: z.enum(ADDRESS_TYPES).default("BILLING"),
  createdAt: receivedDate.optional(),
  updatedAt: receivedDate.optional(),
});

export type Address = z.input<typeof addressSchema>;

/** A new address: type "BILLING", every text field "" (not null). */
export function emptyAddress(): Address {
  return {
    name: "",
    street_number: "",
    address_line_1: "",
    address_line_2: "",
    city: "",
    region: "",
    postcode: "",
    country: "",
    type: "BILLING",
  };
}
