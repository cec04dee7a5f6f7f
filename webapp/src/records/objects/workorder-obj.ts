/**
 * `WorkorderObj`: a worksheet (work order) being created or edited, with its
 * customer, equipment and lead technician as record objects. A received
 * worksheet carries its customer inside `mech.customer`.
 */
import { api } from "../../core/api/request";
import { validateWithCodes } from "../../core/errors/validation-codes";
import type { Customer } from "../schemas/customer";
import { serialNumberOrNull } from "../schemas/mech";
import {
  worksheetCreatedSchema,
  worksheetCreateSchema,
  worksheetSchema,
} from "../schemas/worksheet";
import { TrackedRecord } from "../tracked-record";
import { CustomerObj } from "./customer-obj";
import { requireUuid } from "./require-uuid";
import { UserObj, type UserRecord } from "./user-obj";
import { VehicleObj, type ReceivedMech } from "./vehicle-obj";

export interface WorksheetRecord {
  id?: number;
  uuid?: string;
  worksheetId?: number;
  statusId?: number;
  order?: number;
  poNumber?: string | null;
  dueAt?: Date | string | null;
  archivedAt?: Date | string | null;
  technician?: UserRecord | null;
  customer?: Customer;
  mech?: ReceivedMech;
  insights?: { DONE: number; total: number };
  createdAt?: Date | string;
  updatedAt?: Date | string;
}

type WorksheetFields = Omit<WorksheetRecord, "technician" | "customer" | "mech">;

export interface WorkorderObj extends WorksheetFields {
  get technician(): UserObj | undefined;
  set technician(technician: UserObj | UserRecord | undefined);
  get customer(): CustomerObj | undefined;
  set customer(customer: CustomerObj | Customer | undefined);
  get mech(): VehicleObj | undefined;
  set mech(mech: VehicleObj | ReceivedMech | undefined);
}

const UUID_REQUIRED = "Worksheet UUID is required";

export class WorkorderObj extends TrackedRecord<WorksheetRecord> {
  constructor(worksheet: WorksheetRecord) {
    const customer = worksheet.customer ?? (worksheet.mech?.customer as Customer | undefined);
    super(customer ? { ...worksheet, customer } : worksheet);
    this.relate<ReceivedMech>("mech", (mech) => new VehicleObj(mech));
    this.relate<Customer>("customer", (owner) => new CustomerObj(owner));
    this.relate<UserRecord>("technician", (user) => new UserObj(user));
  }

  /** GET "/worksheets/{uuid}", checked against the worksheet's received shape. */
  static async read(uuid: string): Promise<WorkorderObj> {
    const path = `/worksheets/${encodeURIComponent(requireUuid(uuid, UUID_REQUIRED))}`;
    const { data } = await api.get(path);
    return new WorkorderObj(validateWithCodes(worksheetSchema, data) as WorksheetRecord);
  }

  /** POST "/worksheets": the body and the answer are both checked. */
  async create(): Promise<WorksheetRecord> {
    const record = this.toJSON();
    const body = validateWithCodes(worksheetCreateSchema, {
      ...record,
      poNumber: record.poNumber ?? null,
      technician: record.technician ? { uuid: record.technician.uuid } : undefined,
    });
    const { data } = await api.post("/worksheets", body);
    const created = validateWithCodes(worksheetCreatedSchema, data) as WorksheetRecord;
    for (const [field, value] of Object.entries(created)) {
      this.setField(field as keyof WorksheetRecord, value);
    }
    this.updateInitialState();
    return created;
  }

  /** PUT "/worksheets/{uuid}" with the equipment's type as {id, name} and an empty serial as null. */
  async update(): Promise<WorksheetRecord> {
    const uuid = requireUuid(this.uuid, UUID_REQUIRED);
    const { customer, mech, technician, statusId, poNumber, dueAt, archivedAt } = this.toJSON();
    const { fields: _fields, ...sentMech } = (mech ?? {}) as ReceivedMech & { fields?: unknown };
    const body = {
      customer,
      mech: mech && {
        ...sentMech,
        type: mech.type ? { id: mech.type.id, name: mech.type.name } : mech.type,
        serialNumber: serialNumberOrNull(mech.serialNumber),
      },
      technician,
      statusId,
      poNumber,
      dueAt,
      archivedAt,
    };
    const { data } = await api.put<WorksheetRecord>(
      `/worksheets/${encodeURIComponent(uuid)}`,
      body,
    );
    this.updateInitialState();
    return data;
  }
}
