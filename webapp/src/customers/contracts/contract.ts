/**
 * `Contract`: a service contract that gives one customer negotiated rates. The
 * body schemas name each failed check with the code the service uses too, so
 * that a refusal reads the same whichever side found it.
 */
import { z } from "zod";
import { uuid } from "../../records/schemas/common";

const DAY = /^\d{4}-\d{2}-\d{2}$/;

export const MAX_NAME_LENGTH = 255;
export const MAX_REFERENCE_LENGTH = 100;
export const DEFAULT_PAYMENT_TERM_DAYS = 30;
export const DEFAULT_RENEWAL_REMINDER_DAYS = 30;

export const contractCustomerSchema = z.looseObject({
  uuid,
  fullname: z.string(),
  email: z.string().nullish(),
  mobile: z.string().nullish(),
  type: z.string().nullish(),
});

/** A contract as the service answers it. */
export const contractSchema = z.looseObject({
  uuid,
  name: z.string(),
  reference: z.string().nullable(),
  startDate: z.string(),
  endDate: z.string().nullable(),
  isActive: z.boolean(),
  laborRate: z.number().nullable(),
  discountPercent: z.number().nullable(),
  partsDiscountPercent: z.number().nullable(),
  paymentTermDays: z.number().int(),
  creditLimit: z.number().nullable(),
  autoRenew: z.boolean(),
  renewalReminderDays: z.number().int(),
  notes: z.string().nullable(),
  customer: contractCustomerSchema.optional(),
  createdAt: z.string().optional(),
  updatedAt: z.string().optional(),
});

export type Contract = z.infer<typeof contractSchema>;

/** The largest amount the service keeps. */
export const MAX_AMOUNT = 999_999_999.99;

const amount = (code: string) =>
  z
    .number()
    .positive({ error: `${code}_NOT_POSITIVE` })
    .max(MAX_AMOUNT, { error: `${code}_TOO_LARGE` })
    .nullable();

const percent = (code: string) =>
  z.number().min(0, { error: code }).max(100, { error: code }).nullable();

const contractFieldsSchema = z.object({
  name: z
    .string()
    .trim()
    .min(1, { error: "ERR_NAME_REQUIRED" })
    .max(MAX_NAME_LENGTH, { error: "ERR_NAME_TOO_LONG" }),
  reference: z
    .string()
    .max(MAX_REFERENCE_LENGTH, { error: "ERR_REFERENCE_TOO_LONG" })
    .nullable()
    .optional(),
  startDate: z
    .string({ error: "ERR_START_DATE_REQUIRED" })
    .min(1, { error: "ERR_START_DATE_REQUIRED", abort: true })
    .regex(DAY, { error: "ERR_START_DATE_INVALID" }),
  endDate: z.string().regex(DAY, { error: "ERR_END_DATE_INVALID" }).nullable(),
  laborRate: amount("ERR_LABOR_RATE"),
  discountPercent: percent("ERR_DISCOUNT_PERCENT_OUT_OF_RANGE"),
  partsDiscountPercent: percent("ERR_PARTS_DISCOUNT_PERCENT_OUT_OF_RANGE"),
  paymentTermDays: z
    .number()
    .int({ error: "ERR_PAYMENT_TERM_DAYS_OUT_OF_RANGE" })
    .min(0, { error: "ERR_PAYMENT_TERM_DAYS_OUT_OF_RANGE" })
    .max(365, { error: "ERR_PAYMENT_TERM_DAYS_OUT_OF_RANGE" }),
  creditLimit: amount("ERR_CREDIT_LIMIT"),
  autoRenew: z.boolean(),
  renewalReminderDays: z
    .number()
    .int({ error: "ERR_RENEWAL_REMINDER_DAYS_OUT_OF_RANGE" })
    .min(1, { error: "ERR_RENEWAL_REMINDER_DAYS_OUT_OF_RANGE" })
    .max(365, { error: "ERR_RENEWAL_REMINDER_DAYS_OUT_OF_RANGE" }),
  notes: z.string().nullable(),
});

/** Days compare as text: "YYYY-MM-DD" sorts like the dates it names. */
const endNotBeforeStart = (body: { startDate: string; endDate: string | null }) =>
  body.endDate === null || body.endDate >= body.startDate;

const END_BEFORE_START = { error: "ERR_END_DATE_BEFORE_START", path: ["endDate"] };

/** The body of POST "/contracts": a new contract is always active, so no `isActive`. */
export const contractCreateSchema = contractFieldsSchema
  .extend({ customerUuid: uuid })
  .refine(endNotBeforeStart, END_BEFORE_START);

/** The body of PUT "/contracts/{uuid}". */
export const contractUpdateSchema = contractFieldsSchema
  .extend({ isActive: z.boolean() })
  .refine(endNotBeforeStart, END_BEFORE_START);

export type ContractCreateBody = z.input<typeof contractCreateSchema>;
export type ContractUpdateBody = z.input<typeof contractUpdateSchema>;
